#include "krolORINSSFuncCompet.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "QuebraEncargos.h"
#include "db/CargaCDS.h"
#include "db/DadosCDS.h"
#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "payroll/Kcontratoemvigor.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/ListarFalha.h"
#include "rtl/DateUtils.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

using Kcontratoemvigor::TLinhasEmVigor;
using Kcontratoemvigor::TLinhasPorCodigo;
using rtl::Variant;

namespace {

constexpr const char* kFormatoValor = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";
constexpr int kValores = 14;
// The amounts in the order of their variables ("y1".."y14", "Y1".."Y14").
constexpr std::array<const char*, kValores> kCampos{
    "SalINSSfixo", "SalINSSContrib", "SalINSSAdic", "SalINSSComis",   "SalINSSHoraExtra",
    "SalINSS1TercFerias", "Remuneracao", "BaseINSSFunc", "ValorINSS", "BaseINSS13Func",
    "ValorINSS13", "SalFamilia", "Deducao", "AcresSat"};

// The column of the listing's rows that holds each row's record number: its
// place in the order loaded, which the rows keep (they have no index).
constexpr const char* kLinha = "LINHA";

std::string Recuo(int nivel) { return std::string(static_cast<size_t>(3 * (nivel - 3)), ' '); }

// Where one of the amounts takes an event's figure from.
enum class TFonte : uint8_t { Nenhuma, Valor, MenosValor, Base };
using TParcelas = std::array<TFonte, kValores>;

// Texts compare as the database compares them: a prefix byte by byte
// (STARTING WITH), an equality with trailing blanks aside.
bool Comeca(std::string_view t, std::string_view prefixo) { return t.substr(0, prefixo.size()) == prefixo; }
bool Igual(std::string_view t, std::string_view u) { return Kcontratoemvigor::SemBrancosFinais(t) == u; }

// What each amount takes of one event (see the header): `tipo` the event's
// kind as a number (1 a provent), `estrut` its structure (none matches no
// structure).
TParcelas Parcelas(int evento, int tipo, const std::optional<std::string>& estrut) {
  TParcelas p{};
  p.fill(TFonte::Nenhuma);
  const auto comeca = [&](std::string_view x) { return estrut && Comeca(*estrut, x); };
  const auto igual = [&](std::string_view x) { return estrut && Igual(*estrut, x); };
  const bool provento = tipo == 1;
  const auto se = [&](size_t k, bool c, TFonte f = TFonte::Valor) {
    if (c) p[k] = f;
  };
  se(0, provento && ((comeca("01.01.") && !comeca("01.01.11") && !comeca("01.01.12") && !comeca("01.01.13") &&
                      !comeca("01.01.17")) ||
                     igual("03.01.01")));
  se(1, provento && igual("01.03.01"));
  se(2, provento && comeca("01.04."));
  se(3, provento && (igual("01.03.02") || igual("01.03.10")));
  se(4, provento && comeca("01.02."));
  se(5, provento && (igual("03.01.02") || comeca("03.01.50")));
  if (evento == 5021)
    p[6] = TFonte::Valor;
  else
    se(6, provento && comeca("01.09."), TFonte::MenosValor);
  const bool inss = igual("07.01.01") || igual("07.01.03"), inss13 = igual("07.01.02") || igual("98.02.04");
  se(7, inss, TFonte::Base);
  se(8, inss);
  se(9, inss13, TFonte::Base);
  se(10, inss13);
  se(11, comeca("01.09."));
  se(12, comeca("01.07."));
  se(13, comeca("08.03."));
  return p;
}

// The catalogue's events, each one's parts worked out when first summed.
class TCatalogoEventos {
 public:
  TCatalogoEventos() : FEventos(Kutildb::ExecutarSQL("SELECT CODIGOEVENTO, TIPOEVENTO, CODIGOESTRUT FROM EVENTO")) {
    const Db::TField& codigo = FEventos->Fields(0);
    for (FEventos->First(); !FEventos->Eof(); FEventos->Next())
      FLinhas.emplace(codigo.AsInteger(), FEventos->LinhaAtual());
  }
  // The event's parts; none for an event the catalogue does not hold.
  const TParcelas* Parcelas(int evento) {
    const auto [it, novo] = FParcelas.try_emplace(evento);
    if (novo) {
      const auto l = FLinhas.find(evento);
      if (l != FLinhas.end()) it->second = Calcular(evento, l->second);
    }
    return it->second ? &*it->second : nullptr;
  }

 private:
  TParcelas Calcular(int evento, int64_t linha) {
    const auto& colunas = FEventos->Dados()->Colunas;
    const auto l = static_cast<size_t>(linha);
    const std::string& tipo = colunas[1].S[l];
    std::optional<std::string> estrut;
    if (!colunas[2].Nulo[l]) estrut = colunas[2].S[l];
    return ::Parcelas(evento, TipoNumerico(evento, tipo), estrut);
  }
  // The kind as the catalogue's TIPOEVENTONUM computes it; a kind that is
  // none of its letters nor a digit is left to that column, which refuses
  // it as the database does.
  static int TipoNumerico(int evento, const std::string& tipo) {
    if (tipo == "P") return 1;
    if (tipo == "D") return 3;
    if (tipo == "B" || tipo == "O") return 7;
    if (tipo.size() == 1 && tipo[0] >= '0' && tipo[0] <= '9') return tipo[0] - '0';
    auto ds = Kutildb::ExecutarSQL("SELECT TIPOEVENTONUM FROM EVENTO WHERE CODIGOEVENTO = :pCodigoEvento",
                                   Kutildb::TValoresNomeados{{"pCodigoEvento", evento}});
    return ds->Fields(0).AsInteger();
  }

  Kutildb::TDataSetPtr FEventos;
  std::unordered_map<int, int64_t> FLinhas;
  std::unordered_map<int, std::optional<TParcelas>> FParcelas;
};


const Db::TColunaCDS& Coluna(Db::TkClientDataSet& ds, const char* nome) {
  return ds.Dados()->Colunas.at(static_cast<size_t>(ds.FieldByName(nome).Index()));
}

// The listing's rows, each sum of the events of the range (query 0, as
// stored) of one company, contract, competence and calculation with:
// - its contract and company (query 1); the sums of a contract or company
//   not registered are left out;
// - the workplace in force at the competence's last day (query 2): the
//   latest transfer on or before it, none without one; with its
//   establishment's name (query 3) and its org-chart unit's description
//   (query 4), each found by its company and code;
// - when establishments are selected (`estabs`), only the sums whose
//   workplace in force is in one of them.
// The columns are the reads' own; the amounts are the exact sums as the
// database converts them to double precision.
std::unique_ptr<Db::TkClientDataSet> MontarLinhas(Db::TkClientDataSet& eventos, Db::TkClientDataSet& contratos,
                                                  Db::TkClientDataSet& locais, Db::TkClientDataSet& estabs,
                                                  Db::TkClientDataSet& unidades, const std::string& selecaoEstabs) {
  const Db::TColunaCDS &cEmpresa = Coluna(eventos, "CODIGOEMPRESA"), &cContrato = Coluna(eventos, "CODIGOFUNCCONTR"),
                       &cPeriodo = Coluna(eventos, "CODIGOPERCALCULO"), &cCompet = Coluna(eventos, "COMPET"),
                       &cEvento = Coluna(eventos, "CODIGOEVENTO"), &cValor = Coluna(eventos, "VALOREVENTO"),
                       &cBase = Coluna(eventos, "BASEEVENTO");
  if (cValor.Armazem != Db::TArmazem::Inteiro || cBase.Armazem != Db::TArmazem::Inteiro)
    throw rtl::Exception("VALOREVENTO e BASEEVENTO devem ser numéricos exatos");

  // The sums in the events' scales, exact as the database adds them.
  struct TSoma {
    uint32_t Evento = 0;  // the row of its first event: company, contract, competence, calculation
    std::array<int64_t, kValores> Valores{};
  };
  std::vector<TSoma> somas;
  std::map<std::tuple<int64_t, int64_t, int64_t>, size_t> grupos;
  TCatalogoEventos catalogo;
  std::tuple<int64_t, int64_t, int64_t> ultima{};
  size_t atual = 0;
  for (const uint32_t l : eventos.Dados()->Ordem()) {
    const TParcelas* parcelas = catalogo.Parcelas(static_cast<int>(cEvento.I[l]));
    if (parcelas == nullptr) continue;
    const std::tuple<int64_t, int64_t, int64_t> chave{cEmpresa.I[l], cPeriodo.I[l], cContrato.I[l]};
    if (somas.empty() || chave != ultima) {
      const auto [it, novo] = grupos.try_emplace(chave, somas.size());
      if (novo) somas.push_back({l, {}});
      atual = it->second;
      ultima = chave;
    }
    auto& s = somas[atual].Valores;
    for (size_t k = 0; k < s.size(); ++k) switch ((*parcelas)[k]) {
        case TFonte::Valor:
          s[k] += cValor.I[l];
          break;
        case TFonte::MenosValor:
          s[k] -= cValor.I[l];
          break;
        case TFonte::Base:
          if (!cBase.Nulo[l]) s[k] += cBase.I[l];
          break;
        case TFonte::Nenhuma:
          break;
      }
  }
  // A sum as a double: the scaled integer divided by its scale's power of ten.
  const auto potencia = [](int casas) {
    double p = 1;
    for (int i = 0; i < casas; ++i) p *= 10;
    return p;
  };
  std::array<double, kValores> escala{};
  for (size_t k = 0; k < escala.size(); ++k) escala[k] = potencia(k == 7 || k == 9 ? cBase.Escala : cValor.Escala);

  const TLinhasPorCodigo linhasContrato(contratos, "CODIGOEMPRESA;CODIGOFUNCCONTR"),
      linhasEstab(estabs, "CODIGOEMPRESA;CODIGOESTAB"), linhasUnidade(unidades, "CODIGOEMPRESA;CLASSIFORGAN");
  const TLinhasEmVigor vLocais(locais, "CODIGOEMPRESA;CODIGOFUNCCONTR", "DATATRANSF");
  const Db::TColunaCDS &lEmpresa = Coluna(locais, "CODIGOEMPRESA"), &lEstab = Coluna(locais, "CODIGOESTAB"),
                       &lClassif = Coluna(locais, "CLASSIFORGAN");

  const int eEmpresa = eventos.FieldByName("CODIGOEMPRESA").Index(),
            eContrato = eventos.FieldByName("CODIGOFUNCCONTR").Index(), eCompet = eventos.FieldByName("COMPET").Index(),
            ePeriodo = eventos.FieldByName("CODIGOPERCALCULO").Index(),
            fNome = contratos.FieldByName("NOMEFUNC").Index(), fNomeEmpresa = contratos.FieldByName("NOMEEMPRESA").Index(),
            fEstab = locais.FieldByName("CODIGOESTAB").Index(), fClassif = locais.FieldByName("CLASSIFORGAN").Index(),
            fNomeEstab = estabs.FieldByName("NOMEESTAB").Index(), fDescr = unidades.FieldByName("DESCRORGAN").Index();
  auto linhas = std::make_unique<Db::TkClientDataSet>();
  auto& defs = linhas->FieldDefs();
  defs.AddComo("CODIGOEMPRESA", eventos.Fields(eEmpresa));
  defs.AddComo("CODIGOESTAB", locais.Fields(fEstab));
  defs.AddComo("CLASSIFORGAN", locais.Fields(fClassif));
  defs.AddComo("CODIGOFUNCCONTR", eventos.Fields(eContrato));
  defs.AddComo("NOMEFUNC", contratos.Fields(fNome));
  defs.AddComo("NOMEEMPRESA", contratos.Fields(fNomeEmpresa));
  defs.AddComo("NOMEESTAB", estabs.Fields(fNomeEstab));
  defs.AddComo("DESCRORGAN", unidades.Fields(fDescr));
  defs.AddComo("COMPET", eventos.Fields(eCompet));
  defs.AddComo("CODIGOPERCALCULO", eventos.Fields(ePeriodo));
  for (const char* campo : kCampos) defs.Add(rtl::UpperCase(campo), Db::ftFloat);
  defs.Add(kLinha, Db::ftInteger);
  linhas->CreateDataSet();
  Db::TCargaCDS carga(*linhas);
  int linha = 1;
  for (const TSoma& s : somas) {
    const uint32_t l = s.Evento;
    const int64_t lc = linhasContrato.Linha(cEmpresa.I[l], cContrato.I[l]);
    if (lc < 0) continue;
    // The competence's last day: a month on, less a day.
    const double fim = rtl::IncMonth(rtl::TDateTime(cCompet.D[l]), 1) - 1;
    const int64_t local = vLocais.EmVigor(cEmpresa.I[l], cContrato.I[l], fim);
    const int64_t empresaLocal = local < 0 ? 0 : lEmpresa.I[static_cast<size_t>(local)];
    const int64_t estab = linhasEstab.Linha(empresaLocal, lEstab, local),
                  unidade = linhasUnidade.Linha(empresaLocal, lClassif, local);
    if (!selecaoEstabs.empty()) {
      const rtl::Variant codigo = local < 0 || lEstab.Nulo[static_cast<size_t>(local)]
                                      ? rtl::Variant()
                                      : rtl::Variant(lEstab.I[static_cast<size_t>(local)]);
      if (!Kutilinclusao::ValorNaSelecao(codigo, selecaoEstabs, 1)) continue;
    }
    std::array<double, kValores> valores{};
    for (size_t k = 0; k < valores.size(); ++k) valores[k] = static_cast<double>(s.Valores[k]) / escala[k];
    using Db::Celula;
    std::apply(
        [&](auto... v) {
          carga.Linha(Celula(eventos, eEmpresa, l), Celula(locais, fEstab, local), Celula(locais, fClassif, local),
                      Celula(eventos, eContrato, l), Celula(contratos, fNome, lc), Celula(contratos, fNomeEmpresa, lc),
                      Celula(estabs, fNomeEstab, estab), Celula(unidades, fDescr, unidade), Celula(eventos, eCompet, l),
                      Celula(eventos, ePeriodo, l), v..., linha++);
        },
        valores);
  }
  carga.Fechar("");
  return linhas;
}

}  // namespace

void TkrolORINSSFuncCompet::ImprimirInterno() {
  try {
    Executar();
  } catch (const rtl::Exception&) {
    Krwbasedll::ListarFalha(*Rep(), "");
  }
}

void TkrolORINSSFuncCompet::Executar() {
  DataSetPrincipal()->First();
  if (DataSetPrincipal()->Eof()) return;
  const auto query = [this](int i) -> Db::TkClientDataSet& { return *Rep()->GetQueries(i).GetDataQuery(); };
  const auto linhas =
      MontarLinhas(query(0), query(1), query(2), query(3), query(4), rtl::Trim(RepParam("pCodigoEstab")));
  auto& ds = *linhas;
  ds.First();
  if (ds.Eof()) return;

  auto parametro = [this](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(RepParam(nome)), padrao);
  };
  int n = parametro("pQuebra", 1) + 2;
  const int nivelOrg = parametro("pNivelOrg", 0);
  const int p = std::min(parametro("pQuebraPagina", 1) + 2, n);
  if (n >= 5 && nivelOrg >= 1) n += nivelOrg - 1;

  Ferias::TQuebraOrganograma quebras;
  const auto titulos = Encargos::PrepararQuebras(quebras, &ds, n, nivelOrg);
  const int ixContrato = ds.FieldByName("CodigoFuncContr").Index();
  const int ixNome = ds.FieldByName("NomeFunc").Index();
  const int ixCompet = ds.FieldByName("Compet").Index();
  const int ixClassif = ds.FieldByName("ClassifOrgan").Index();
  const int ixPeriodo = ds.FieldByName("CodigoPerCalculo").Index();
  std::array<int, kValores> ixValores{};
  for (size_t k = 0; k < kCampos.size(); ++k) ixValores[k] = ds.FieldByName(kCampos[k]).Index();

  // The walk follows the sort: company, establishment and org chart as far
  // as the groups go, the name when asked for, contract, competence and the
  // calculation, which makes each row's key unique. The rows are put
  // together unordered: this sort is the only one.
  std::vector<int> colunas{quebras.CampoEmpresa};
  if (n > 3) colunas.push_back(quebras.CampoEstab);
  if (n > 4) colunas.push_back(ixClassif);
  if (parametro("poStep_1", 0) == 1) colunas.push_back(ixNome);
  colunas.insert(colunas.end(), {ixContrato, ixCompet, ixPeriodo});
  const int c = static_cast<int>(colunas.size()) - 1;
  // Past the sort columns, not compared: the row's record number, to go
  // back to it.
  colunas.push_back(ds.FieldByName(kLinha).Index());
  const int r = ds.RecordCount();
  Variant matriz = Ferias::MatrizDoDataSet(ds, colunas, ixClassif, nivelOrg);
  Kutilvariants::QSort(matriz, c, 1, r, Kutilvariants::QSFuncCEAllCols);
  int linha = 1;
  auto posicionar = [&] {
    ds.SetRecNo(matriz(linha, c + 1).AsInteger());
    return true;
  };
  bool andando = posicionar();

  std::map<int, std::array<double, kValores>> somas;
  for (int l = 3; l <= n; ++l) {
    somas[l] = {};
    quebras.AbrirNivel(l);
    if (l == 3) continue;
    const auto& [chave, descricao] = quebras.ChavesQuebra[l];
    RepParam("R1", Recuo(l) + titulos.at(l).substr(9) + chave + " - " + descricao);
    Rep()->RepPrintSection(10);
  }
  for (int k = 1; k <= kValores; ++k) RepParam("y" + std::to_string(k), "");

  std::array<double, kValores> linhaSomas{};
  while (andando) {
    std::array<double, kValores> valores{};
    for (size_t k = 0; k < valores.size(); ++k) valores[k] = ds.Fields(ixValores[k]).AsFloat();
    for (int l = 3; l <= n; ++l)
      for (size_t k = 0; k < valores.size(); ++k) somas[l][k] += valores[k];

    const int empresa = ds.Fields(quebras.CampoEmpresa).AsInteger();
    const int contrato = ds.Fields(ixContrato).AsInteger();
    const rtl::TDateTime compet = ds.Fields(ixCompet).AsDateTime();
    const std::string nome = ds.Fields(ixNome).AsString();
    ++linha;
    andando = linha <= r && posicionar();
    for (size_t k = 0; k < valores.size(); ++k) linhaSomas[k] += valores[k];
    const bool mesmaLinha = andando && ds.Fields(quebras.CampoEmpresa).AsInteger() == empresa &&
                            ds.Fields(ixContrato).AsInteger() == contrato &&
                            ds.Fields(ixCompet).AsDateTime() == compet;
    if (!mesmaLinha) {
      for (size_t k = 0; k < linhaSomas.size(); ++k)
        RepParam("y" + std::to_string(k + 1), rtl::FormatFloat("#,##0.00", linhaSomas[k]));
      linhaSomas = {};
      RepParam("pCompet", rtl::FormatDateTime("mm/yyyy", compet));
      // The dataset already stands on the next row: the line's employee
      // comes from the row just read.
      RepParam("pContrato", std::to_string(contrato));
      RepParam("pNome", nome);
      RepPrintSection(11);
    }
    // A cancel prints neither a pending line nor the open totals.
    if (Rep()->CSLShowProgress(linha, r)) return;

    int primeiro = n + 1;
    for (int l = n; l >= 3; --l) {
      if (andando && !quebras.HouveQuebra(l)) break;
      auto& s = somas[l];
      for (size_t k = 0; k < s.size(); ++k)
        // The money descriptor pads to 17 characters; the columns are 12
        // wide and right-aligned, so the figure goes without its padding.
        RepParam("Y" + std::to_string(k + 1), rtl::Trim(Krolsfuncoes_u::kFormatStr(kFormatoValor, Variant(s[k]))));
      s = {};
      const auto& [chave, descricao] = quebras.ChavesQuebra[l];
      RepParam("R0", Recuo(l) + titulos.at(l) + chave + " - " + descricao);
      Rep()->RepPrintSection(9);
      if (andando) quebras.AbrirNivel(l);
      primeiro = l;
    }
    if (andando && primeiro <= n) {
      if (primeiro <= p) Rep()->SetCSLIsPageEnd(true);
      for (int l = primeiro; l <= n; ++l) {
        if (l == 3) Rep()->SetPageNo(0);
        const auto& [chave, descricao] = quebras.ChavesQuebra[l];
        RepParam("R1", Recuo(l) + titulos.at(l).substr(8) + chave + " - " + descricao);
        Rep()->RepPrintSection(10);
      }
    }
  }
}
