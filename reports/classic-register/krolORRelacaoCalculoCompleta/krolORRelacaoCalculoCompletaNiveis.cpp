// Break levels (1 company, 2 establishment, 3 organisational unit, 4 other
// company): keys, the closing of levels after each line, headings and totals
// captions, page ends and page numbers; and the resolution of an employee's
// unit against the central unit of a line.
#include "krolORRelacaoCalculoCompletaExecucao.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace RelacaoCalculoCompleta {

namespace {

std::string Recuo(int nivel) { return std::string(static_cast<size_t>(std::max(0, (nivel - 3) * 3)), ' '); }

bool Preenchidos(const std::string& a, const std::string& b) {
  return !rtl::Trim(a).empty() && !rtl::Trim(b).empty();
}

}  // namespace

std::string TExecucaoCompleta::PegarChaveQuebra(int nivel, std::string& descricao) {
  descricao = TextoCampo(E.CampoDescricao[static_cast<size_t>(nivel)]);
  return TextoCampo(E.CampoChave[static_cast<size_t>(nivel)]);
}

bool TExecucaoCompleta::HouveQuebra(int nivel) {
  for (int n = nivel; n >= 1; --n) {
    std::string d;
    if (!rtl::AnsiSameText(E.ChaveNivel[static_cast<size_t>(n)], PegarChaveQuebra(n, d))) return true;
  }
  return false;
}

void TExecucaoCompleta::AtualizarChaveNivel(int nivel) {
  std::string d;
  E.ChaveNivel[static_cast<size_t>(nivel)] = PegarChaveQuebra(nivel, d);
  E.DescricaoNivel[static_cast<size_t>(nivel)] = d;
}

void TExecucaoCompleta::ImprimirLinhaEmBranco() {
  R.RepParam("pTitulo", std::string());
  R.RepPrintSection(23);
}

// The heading of a group: the label is the level's title from its 16th
// character on ("Filial: ", "Organograma: ", "Outra Empresa: ").
std::string TExecucaoCompleta::TextoCabecalho(int nivel, const std::string& chave, const std::string& descricao) {
  const std::string rotulo = rtl::Copy(E.TitulosNivel[static_cast<size_t>(nivel)], 16);
  switch (nivel) {
    case 2:
      return Recuo(nivel) + rotulo + chave + " - " + descricao + " CNPJ/CPF: " + TextoCampo(E.fInscrFederal);
    case 3:
      return Recuo(nivel) + rotulo + chave + " - " + descricao;
    case 4:
      return Recuo(nivel) + rotulo + chave + " - " + descricao + " CEI/CNPJ: " + TextoCampo(E.fOeInscrFederal);
    default:
      return {};
  }
}

// The caption of a closing group's totals, from the group still held; a
// group without key (the lines without unit or without other company) is
// named by what it lacks.
std::string TExecucaoCompleta::TextoTotal(int nivel) {
  const auto n = static_cast<size_t>(nivel);
  if (!Preenchidos(E.ChaveNivel[n], E.DescricaoNivel[n])) {
    std::string rotulo = rtl::Trim(rtl::Copy(E.TitulosNivel[n], 16));
    if (!rotulo.empty() && rotulo.back() == ':') rotulo.pop_back();
    return Recuo(nivel) + "Total sem " + rotulo;
  }
  std::string texto = Recuo(nivel) + E.TitulosNivel[n] + E.ChaveNivel[n] + " - " + E.DescricaoNivel[n];
  if (nivel == 2) texto += " CNPJ/CPF: " + E.InscricaoAnterior;
  return texto;
}

void TExecucaoCompleta::ImprimirPrimeirosCabecalhos() {
  E.PrimeiraLinha = false;
  for (int nivel = 1; nivel <= kNiveis; ++nivel) {
    AtualizarChaveNivel(nivel);
    const auto n = static_cast<size_t>(nivel);
    if (nivel == 1) continue;
    if ((nivel == 3 || nivel == 4) && E.ChaveNivel[n].empty()) {
      E.NivelSemChave = true;
      continue;
    }
    R.RepParam("pCabecalho", TextoCabecalho(nivel, E.ChaveNivel[n], E.DescricaoNivel[n]));
    if ((E.Analitico || E.Sintetico) && Preenchidos(E.ChaveNivel[n], E.DescricaoNivel[n])) R.RepPrintSection(8);
  }
}

// The caption printed names the group that closes, never the next one.
void TExecucaoCompleta::CaminhoTotais(int nivel, bool mais) {
  if (!E.Sintetico) return;
  R.RepParam("pCabecalho", TextoTotal(nivel));
  if (mais) AtualizarChaveNivel(nivel);
  E.NivelFechado = nivel;
  // Synthetic output captions its blocks too: without the caption the
  // blocks of a unit, its establishment and its company cannot be told
  // apart.
  if (E.Analitico) ImprimirLinhaEmBranco();
  R.RepPrintSection(8);
  ImprimirTotaisNivel(nivel);
}

// The next line is the first of the same company, establishment and unit with
// an other company: the totals of the lines without one print now, under the
// caption of the line just printed.
void TExecucaoCompleta::CaminhoOutraEmpresaPendente(bool mais) {
  auto& linhas = *E.LinhasGPS;
  if (mais) AtualizarChaveNivel(4);
  E.NivelFechado = 4;
  if (!mais || HouveQuebra(3) || !E.SemOutraEmpresa || CampoNulo(E.fOutEmp) || !E.Sintetico) return;
  linhas.Prior();
  AtualizarChaveNivel(4);
  if (Preenchidos(E.ChaveNivel[4], E.DescricaoNivel[4])) {
    R.RepParam("pCabecalho", TextoTotal(4));
    if (E.Analitico) ImprimirLinhaEmBranco();
    R.RepPrintSection(8);
  }
  ImprimirTotaisNivel(E.NivelFechado);
  linhas.Next();
  AtualizarChaveNivel(4);
}

// A level that closes without printing its totals does not carry its sums
// into the next group: they are dropped once the closing is over (a later
// step of the same closing may still print them, as the establishment's
// totals at a change of company).
void TExecucaoCompleta::FecharNiveis() {
  const bool mais = !E.LinhasGPS->Eof();
  E.NivelFechado = 5;
  std::array<bool, kNiveis + 1> semTotais{};
  struct Descartar {
    TExecucaoCompleta& self;
    std::array<bool, kNiveis + 1>& niveis;
    ~Descartar() {
      for (int nivel = 1; nivel <= kNiveis; ++nivel)
        if (niveis[static_cast<size_t>(nivel)]) self.DescartarNivel(nivel);
    }
  } descartar{*this, semTotais};
  for (int nivel = kNiveis; nivel >= 1; --nivel) {
    // The levels still open print nothing: each group's totals print once,
    // when it closes (the establishment's sums its units' until then).
    if (mais && !HouveQuebra(nivel)) return;
    if (E.Analitico && E.Sintetico && E.NivelFechado == 5 && E.SepararAnaliticoSintetico) {
      R.RepPrintSection(9);
      R.Rep()->SetCSLIsPageEnd(true);
    }
    const auto n = static_cast<size_t>(nivel);
    switch (nivel) {
      case 4:
        if ((E.LinhaAcumulada.OutEmp == 0 || E.Analitico) && !E.EmpresaTemOutraEmpresa && E.NivelSemChave) {
          semTotais[n] = true;
          CaminhoOutraEmpresaPendente(mais);
        } else {
          semTotais[n] = !E.Sintetico;
          CaminhoTotais(4, mais);
        }
        break;
      case 3:
        if (!E.QuebraPorOrganograma && E.NivelSemChave) {
          semTotais[n] = true;
          if (mais) AtualizarChaveNivel(3);
          E.NivelFechado = 3;
        } else {
          semTotais[n] = !E.Sintetico;
          CaminhoTotais(3, mais);
        }
        break;
      case 2:
        if (E.TipoTotalizacao == 2 || E.TipoTotalizacao == 4 || E.Analitico) {
          semTotais[n] = true;
          if (mais) AtualizarChaveNivel(2);
          E.NivelFechado = 2;
        } else {
          semTotais[n] = !E.Sintetico;
          CaminhoTotais(2, mais);
        }
        break;
      default:
        if (E.TipoTotalizacao == 2 || E.TipoTotalizacao == 4) {
          semTotais[n] = true;
          if (mais) AtualizarChaveNivel(1);
          if (E.NivelSemChave) ImprimirTotaisNivel(2);
          E.NivelFechado = 1;
        } else {
          semTotais[n] = !E.Sintetico;
          CaminhoTotais(1, mais);
        }
        break;
    }
  }
}

void TExecucaoCompleta::ImprimirNovosCabecalhos() {
  auto& linhas = *E.LinhasGPS;
  if (linhas.Eof()) return;  // the last line: no heading follows
  AtualizarVariaveisCabecalho();
  if (E.NivelFechado == 1 || E.QuebraPorFilial) R.Rep()->SetCSLIsPageEnd(true);
  for (int nivel = E.NivelFechado; nivel <= kNiveis; ++nivel) {
    if (nivel == 4 && E.SemOutraEmpresa && CampoNulo(E.fOutEmp)) continue;
    if (nivel == 1) {
      R.Rep()->SetPageNo(0);
      continue;
    }
    // A group without key or description (a line without other company or
    // unit) gets no heading line, as at the first line; a unit after lines
    // without one gets its heading.
    const auto n = static_cast<size_t>(nivel);
    if (!Preenchidos(E.ChaveNivel[n], E.DescricaoNivel[n])) continue;
    R.RepParam("pCabecalho", TextoCabecalho(nivel, E.ChaveNivel[n], E.DescricaoNivel[n]));
    R.RepPrintSection(8);
    ImprimirLinhaEmBranco();
  }
}

std::string TOrganograma::Resolver(int empresa, int estab, const std::string& classifLinha,
                                   const std::string& classifEvento) {
  if (classifLinha == classifEvento) return classifLinha;
  const auto chave = std::make_tuple(empresa, estab, classifLinha, classifEvento);
  if (auto it = FResolvidas.find(chave); it != FResolvidas.end()) return it->second;
  return FResolvidas[chave] = Ler(empresa, estab, classifLinha, classifEvento);
}

std::string TOrganograma::Ler(int empresa, int estab, const std::string& classifLinha,
                              const std::string& classifEvento) {
  Kutildb::TValoresNomeados valores{
      {"pCodigoEmpresa", empresa}, {"pCodigoEstab", estab}, {"pClassifOrgan", classifLinha}};
  if (!FUnidade) {
    FUnidade = Kutildb::ExecutarSQL(
        "select Central, ClassifOrganCentr from Organograma where CodigoEmpresa = :pCodigoEmpresa and CodigoEstab ="
        " :pCodigoEstab and ClassifOrgan = :pClassifOrgan order by 1",
        valores, true, true, -1, "", nullptr, true);
  } else {
    Kutildb::RefreshSQL(FUnidade, valores, true);
  }
  if (FUnidade->IsEmpty()) return classifLinha;
  if (FUnidade->FieldByName("Central").AsInteger() != 3) return {};
  if (!FCentralizadas) {
    FCentralizadas = Kutildb::ExecutarSQL(
        "select ClassifOrgan from Organograma where CodigoEmpresa = :pCodigoEmpresa and CodigoEstab = :pCodigoEstab"
        " and ClassifOrganCentr = :pClassifOrgan order by 1",
        valores, true, true, -1, "", nullptr, true);
  } else {
    Kutildb::RefreshSQL(FCentralizadas, valores, true);
  }
  return FCentralizadas->FindKey({rtl::Variant(classifEvento)}) ? classifEvento : std::string();
}

}  // namespace RelacaoCalculoCompleta
