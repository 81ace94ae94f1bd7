// The event lines of one GPS line's employees: heading per employee, one line
// per printable event with its reference and amount, the employee's totals,
// and the accumulation of every printed amount into the catalogue and the
// value matrices by event, level and situation column.
#include "krolORRelacaoCalculoCompletaExecucao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace RelacaoCalculoCompleta {

namespace {

constexpr const char* kMascaraValor = "##,###,##0.00";

// A row prints when its code is a line code (1 to 4999) and it has a value or
// belongs to a structure listed even at 0. Codes below 1 never index the
// matrices.
bool Imprimivel(const RegistroEvento& r) {
  if (r.CodigoEvento < 1 || r.CodigoEvento >= kEventoTotal) return false;
  return r.ValorEvento > 0 || TExecucaoCompleta::EstruturaContadaSemValor(r.CodigoEstrut);
}

}  // namespace

bool TExecucaoCompleta::EstruturaContadaSemValor(const std::string& codigoEstrut) {
  return Kutil::InStrArray(codigoEstrut, {"07.01.01", "07.01.02", "07.02.01", "07.02.02"});
}

int TExecucaoCompleta::ContarLinhasFuncionario(const std::vector<RegistroEvento>& eventos, size_t i) {
  int n = 1;
  const int contrato = eventos[i].CodigoFuncContr;
  for (size_t j = i; j < eventos.size() && eventos[j].CodigoFuncContr == contrato; ++j) {
    if (eventos[j].CodigoEvento < kUltimoEvento) ++n;
  }
  return n;
}

void TExecucaoCompleta::SomarReferenciasSalario(const std::vector<RegistroEvento>& eventos, size_t i) {
  E.SomaReferenciasSalario = 0;
  E.ReferenciaEvento5002 = 0;
  if (R.FExibirRefDias != 6) return;
  const int contrato = eventos[i].CodigoFuncContr;
  for (size_t j = i; j < eventos.size() && eventos[j].CodigoFuncContr == contrato; ++j) {
    if (Kutil::InStrArray(eventos[j].CodigoEstrut, Krolsfuncoes_u::ESTRUTURAS)) {
      E.SomaReferenciasSalario += eventos[j].ReferEvento;
    }
    if (eventos[j].CodigoEvento == 5002) E.ReferenciaEvento5002 = eventos[j].ReferEvento;
  }
}

bool TExecucaoCompleta::SemAfastamentoNoPeriodo() {
  return R.FExibirRefDias == 6 && E.SemAfastamentoPeriodo.value_or(false);
}

bool TExecucaoCompleta::ReferenciaEmDias(const RegistroEvento& r) {
  bool resultado = false;
  if (r.TipoReferEvento != 4 && R.FExibirRefDias == 3) {
    resultado = !Krolsfuncoes_u::EstruturaDeFalta(r.CodigoEstrut) &&
                Krolsfuncoes_u::PegarFolhaHoraDia(E.FolhaHoraDia, r.TipoSalario) == 1;
  }
  if (R.FExibirRefDias == 2) {
    resultado = true;
  } else if (SemAfastamentoNoPeriodo()) {
    resultado = true;
  }
  return resultado;
}

void TExecucaoCompleta::ImprimirLinhasEventos(std::vector<RegistroEvento>& eventos, bool doRateio,
                                              bool diretor) {
  auto& rep = *R.Rep();
  // 1-2
  int contratoAnterior = 0;
  E.FuncionarioCabecalho = 0;
  E.UltimoFuncBases = 0;
  E.DiretorAtual = diretor;
  E.TotalProventos = E.TotalDescontos = E.TotalImpresso = 0;
  for (int k = 1; k <= 3; ++k) E.Bases9803[static_cast<size_t>(k)] = 0;
  E.Somas9806.fill(0);
  int coluna = 1;
  for (const char* v : {"pEvento", "pDescricao", "pReferencia", "pProventos", "pDescontos", "pLiquido"}) {
    R.RepParam(v, std::string());
  }
  R.RepParam("pTitulo", diretor ? "Analítico Diretores" : "Analítico Contratos");
  auto& matriz = diretor ? *E.ValoresDiretores : *E.ValoresContratos;
  auto& qtde = diretor ? E.QtdeSituacaoDiretores : E.QtdeSituacaoContratos;
  const bool variasLinhas = eventos.size() >= 2;

  // 3: the title
  if (variasLinhas && E.Analitico) {
    if (!rep.CSLCanPrintSection({{9, 1}, {10, 1}, {11, 1}, {12, ContarLinhasFuncionario(eventos, 0)}, {13, 1},
                                 {23, 1}})) {
      R.RepEndOfPage(true);
    }
    R.RepPrintSection(23);
    ImprimirLinhaEmBranco();
  }

  const rtl::TDateTime fimCompetencia = rtl::EndOfTheMonth(E.Compet);
  for (size_t i = 0; i < eventos.size(); ++i) {
    const RegistroEvento& r = eventos[i];
    // 4.1
    if (r.CodigoEstrut == "98.06.01" || r.CodigoEstrut == "98.07.01") E.Somas9806[1] += r.ValorEvento;
    if (r.CodigoEstrut == "98.06.03" || r.CodigoEstrut == "98.07.02") E.Somas9806[2] += r.ValorEvento;
    if (r.CodigoEstrut == "98.06.02" || r.CodigoEstrut == "98.07.03") E.Somas9806[3] += r.ValorEvento;
    // 4.2
    if (r.CodigoFuncContr != contratoAnterior && contratoAnterior > 0 && variasLinhas) ImprimirTotaisFuncionario();
    contratoAnterior = r.CodigoFuncContr;
    // 4.3-4.4
    // An apportioned event comes in one row per share, in the order of the
    // shares: its tax base and amount are the sum of its shares', as the
    // other bases and the deductions are.
    const bool outraParcela = doRateio && i > 0 && eventos[i - 1].CodigoEmpresa == r.CodigoEmpresa &&
                              eventos[i - 1].CodigoFuncContr == r.CodigoFuncContr &&
                              eventos[i - 1].CodigoEvento == r.CodigoEvento;
    const auto base9803 = [&](size_t k) { E.Bases9803[k] = (outraParcela ? E.Bases9803[k] : 0) + r.BaseEvento; };
    const auto valor9803 = [&](size_t k) {
      base9803(k);
      E.Valores9803[k] = (outraParcela ? E.Valores9803[k] : 0) + r.ValorEvento;
    };
    if (!Imprimivel(r)) {
      if (r.CodigoEstrut == "98.03.01") base9803(1);
      if (Kutil::InStrArray(r.CodigoEstrut, {"98.03.02", "98.03.04", "98.03.05"})) base9803(2);
      if (r.CodigoEstrut == "98.03.03") base9803(3);
      continue;
    }
    // 4.5.1: a new employee
    if (r.CodigoFuncContr != E.FuncionarioCabecalho) {
      if (!rep.CSLCanPrintSection({{9, 1}, {10, 1}, {11, 1}, {12, ContarLinhasFuncionario(eventos, i)}, {13, 1}})) {
        R.RepEndOfPage(true);
      }
      ImprimirCabecalhoFuncionario(r.CodigoEmpresa, E.PeriodoLinha->FieldByName("CodigoPerCalculo").AsInteger(),
                                   r.CodigoFuncContr, r.DependentesIR, r.DependentesSF, coluna, diretor);
      AbrirAfastamentoPeriodo(r.CodigoEmpresa, r.CodigoFuncContr);
      for (int nivel = 1; nivel <= kNiveis; ++nivel) qtde[static_cast<size_t>(nivel)][static_cast<size_t>(coluna)] += 1;
      SomarReferenciasSalario(eventos, i);
    }
    // 4.5.2
    for (int nivel = 1; nivel <= kNiveis; ++nivel) {
      matriz.At(r.CodigoEvento, nivel, coluna) += r.ValorEvento;
      matriz.At(kEventoTotal, nivel, 1) += r.ValorEvento;
    }
    // 4.5.3
    auto& catalogo = *E.CatalogoEventos;
    if (catalogo.At(r.CodigoEvento, 1).IsNull() || catalogo.At(r.CodigoEvento, 1).IsClear()) {
      catalogo.At(r.CodigoEvento, 1) = r.CodigoEvento;
      catalogo.At(r.CodigoEvento, 2) = r.DescrEvento;
      catalogo.At(r.CodigoEvento, 3) = r.TipoEvento;
      catalogo.At(r.CodigoEvento, 4) = r.CodigoProced;
      catalogo.At(r.CodigoEvento, 5) = r.CodigoEstrut;
    }
    // 4.5.4-4.5.5
    R.RepParam("pEvento", rtl::IntToStr(r.CodigoEvento));
    R.RepParam("pDescricao", r.DescrEvento);
    std::string referencia;
    if (r.ReferEvento != 0) {
      // Days only where the contract's day is known; every other reference
      // prints as without the option.
      if (ReferenciaEmDias(r) && R.FHorasParaDia->ConverteReferencia(r.CodigoEmpresa, r.CodigoFuncContr,
                                                                     fimCompetencia,
                                                                     rtl::IntToStr(r.TipoReferEvento))) {
        referencia = R.FHorasParaDia->GetReferEventMask(
            r.CodigoEmpresa, r.CodigoFuncContr, r.CodigoEvento, fimCompetencia, r.CodigoProced, r.TipoQuebraCaixa,
            r.ReferEvento, r.CodigoEstrut, rtl::IntToStr(r.TipoReferEvento), "1", E.HoraCent, Krolsfuncoes_u::Mask,
            false, false, true, E.ReferenciaEvento5002, E.SomaReferenciasSalario, false);
      } else {
        referencia = R.MascEvento->GetReferEventEx(r.CodigoEmpresa, r.CodigoFuncContr, r.CodigoEvento, r.ReferEvento,
                                                   true);
      }
    }
    R.RepParam("pReferencia", referencia);
    // 4.5.6
    if (r.TipoEvento == 1 || r.TipoEvento == 2 || r.TipoEvento == 4 || r.TipoEvento == 5) {
      R.RepParam("pProventos", rtl::FormatFloat(kMascaraValor, r.ValorEvento));
      R.RepParam("pDescontos", std::string());
      if (r.TipoEvento != 4 && r.TipoEvento != 5) E.TotalProventos += r.ValorEvento;
    } else {
      R.RepParam("pProventos", std::string());
      R.RepParam("pDescontos", rtl::FormatFloat(kMascaraValor, r.ValorEvento));
      // Only discounts proper reduce the employee's net: kind 6 is listed
      // and left out, and the bases and informative events (kind 7 and any
      // other) print in this column without being discounts at all, as the
      // level totals leave them out.
      if (r.TipoEvento == 3) E.TotalDescontos += r.ValorEvento;
    }
    // 4.5.7
    E.TotalImpresso += r.ValorEvento;
    R.RepParam("pLiquido", std::string());
    if (E.Analitico) R.RepPrintSection(12);
    // 4.5.8: structure groups, first match only
    const std::string& s = r.CodigoEstrut;
    auto sindical = [&](size_t k) {
      E.BasesSindicais[k] += r.BaseEvento;
      E.ValoresSindicais[k] += r.ValorEvento;
    };
    if (s == "98.03.01") {
      valor9803(1);
    } else if (Kutil::InStrArray(s, {"98.03.02", "98.03.04", "98.03.05"})) {
      valor9803(2);
    } else if (s == "98.03.03") {
      valor9803(3);
    } else if (s == "97.01.01" || s == "97.01.06") {
      sindical(1);
    } else if (s == "97.01.02" || s == "97.01.07") {
      sindical(2);
    } else if (s == "97.01.03" || s == "97.01.08") {
      sindical(3);
    } else if (s == "97.01.04" || s == "97.01.09") {
      sindical(4);
    }
    // 4.5.9
    E.FuncionarioCabecalho = r.CodigoFuncContr;
    E.ClassifFuncionario = r.ClassifOrgan;
  }
  // 5-6
  if (variasLinhas) ImprimirTotaisFuncionario();
  eventos.clear();
}

}  // namespace RelacaoCalculoCompleta
