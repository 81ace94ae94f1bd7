// The per-employee apportioned register: the value slots of a line and of a
// group, the employee's contribution sums per unit, and the run.
#include "krolORCalculoRateioFunc.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "BloquearFolhaDissidio.h"
#include "EventosRateio.h"
#include "Rateio.h"
#include "db/DadosCDS.h"
#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "rtl/Exception.h"
#include "rtl/Params.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace KrolORCalculoRateioFunc {

namespace {

using rtl::Variant;

bool Em(std::string_view v, std::initializer_list<std::string_view> lista) {
  for (auto x : lista)
    if (v == x) return true;
  return false;
}

// The contribution sums of a line, from the company's tax rows of the
// period that the calculation made (ComProcesso '1'): a line without unit
// takes all of its contract's rows (Parte 0), a line with an other company
// or a cost centre the rows of exactly those codes (Parte 1, a code the line
// lacks null in the row too). Read once per company and period, grouped by
// contract and unit; a contract's whole is the sum of its units' sums, in
// hundredths as stored (every column is NUMERIC(18,2)), as the database
// would sum its rows.
constexpr const char* kSomasColunas =
    " cast(sum(ic.SalINSSFixo) as Numeric(18,2)) as SalFixo,"
    " cast(sum(ic.SalINSSAdic) as Numeric(18,2)) as SalAdic,"
    " cast(sum(ic.SalINSSHoraExtra) as Numeric(18,2)) as SalExtra,"
    " cast(sum(ic.SalINSSComis) as Numeric(18,2)) as SalComis,"
    " cast(sum(ic.SalINSS1TercFerias) as Numeric(18,2)) as SalTercFerias,"
    " cast(sum(ic.salfamilia + ic.Deducao) as Numeric(18,2)) as SalDeducao,"
    " cast(sum((ic.INSSParteEmp + ic.INSSEntFinanc + ic.INSSParteSAT + ic.INSSParteTerc + ic.INSSDirAuton"
    " + ic.AcresSat + ic.INSSSalEducacao + ic.INSSIncra + ic.INSSSenai + ic.INSSSesi + ic.INSSSenac"
    " + ic.INSSSest + ic.INSSSenat + ic.INSSSesc + ic.INSSSebrae + ic.INSSDpc + ic.INSSFaer + ic.INSSSenar"
    " + ic.INSSSescoop + ic.ACRESFAP) - ic.IsencaoFilantropica) as Numeric(18,2)) as INSSEmp"
    " from ImpostoCalculo ic"
    " where ic.CodigoEmpresa = :pCodigoEmpresa and ic.CodigoPerCalculo = :pCodigoPerCalculo"
    " and ic.ComProcesso = '1'";
const std::string kSqlSomas = std::string("select ic.CodigoFuncContr, ic.CodigoOutEmp, ic.CodigoCentroCusto,") +
                              kSomasColunas +
                              " group by ic.CodigoFuncContr, ic.CodigoOutEmp, ic.CodigoCentroCusto";

constexpr const char* kSqlRescisao =
    "select CausaResc as CodigoCausa from Rescisao"
    " where CodigoEmpresa = :pCodigoEmpresa and CodigoFuncContr = :pCodigoFuncContr"
    " and ((DataResc between :pDataIni and :pDataFim and TipoRescisao = 1)"
    " or (DataPgtoResc between :pDataIni and :pDataFim and TipoRescisao <> 1))"
    " order by 1";

constexpr std::array<const char*, 6> kRotulos = {"", "", "", "Tot Emp: ", "Tot Fil: ", "Tot Rat: "};

std::string Recuo(int nivel) { return std::string(static_cast<size_t>((nivel - 3) * 3), ' '); }
std::string RotuloCurto(int nivel) { return std::string(kRotulos[static_cast<size_t>(nivel)]).substr(4); }

// The run: the two datasets with their columns, the level captions and
// totals, the line's slots and the per-line statements.
class TExecucao {
 public:
  explicit TExecucao(TkrolORCalculoRateioFunc& rel) : R(rel) {}
  void Rodar();

 private:
  // Main-row columns.
  enum { cEmpresa, cPerCalculo, cDataDem, cContrato, cEstab, cOrgan, cValorSal, cNomeFunc, cIniFolha, cFimFolha,
         cDataPgto, cCompet, cOutEmp, cNomeOutEmp, cCentro, cDescrCentro, cDescrTipoAula, cNomeEstab, cTipoAula,
         cTotalPrincipal };
  // A tax-row group's key: company, period, contract, whether it is the
  // contract's whole (0) or one unit's (1), other company, cost centre.
  using TChaveSomas = std::tuple<int, int, int, int, std::optional<int64_t>, std::optional<int64_t>>;
  using TSomas = std::array<double, 7>;

  Db::TField& M(int c) const { return D->Fields(FColM[static_cast<size_t>(c)]); }
  std::string PegarTextoNivel(int nivel) const;
  bool QuebrouNivel(int nivel) const;
  std::string Fmt(double v) const { return rtl::FormatFloat("#,##0.00", v); }
  // A line's amounts in the report currency, each in cents as it prints
  // (slot 19, the count, stays): the group totals are then the sums of the
  // printed lines.
  void ConverterLinha() {
    if (FCotacao == 1) return;
    for (size_t i = 0; i < FLinha.size(); ++i)
      if (i != 19) FLinha[i] = Kutil::RoundValor(FLinha[i] / FCotacao, 2);
  }
  bool DiminuiSalFam() const { return R.GetParams().GetValues("pDiminuiSalFam") == "1"; }
  void LimparR1a60() {
    for (int i = 1; i <= 60; ++i) R.RepParam("R" + std::to_string(i), "");
  }
  void LerEventos();
  const std::string& NomeDaEmpresa(int empresa) { return FNomesEmpresa.Nome(empresa); }
  void SomasINSS();
  void ValoresDaLinha();
  void CausaRescisao();
  void ValoresDoTotal(int nivel);
  void Cabecalho(int nivel) {
    R.RepParam("R0", Recuo(nivel) + RotuloCurto(nivel) + FTexto[static_cast<size_t>(nivel)]);
    R.RepPrintSection(15);
  }

  TkrolORCalculoRateioFunc& R;
  Db::TkClientDataSet* D = nullptr;
  Db::TkClientDataSet* Ev = nullptr;
  std::array<int, cTotalPrincipal> FColM{};
  // The event rows in the order the lines read them.
  Rateio::TEventosRateio FEventos;
  double FCotacao = 1;
  bool FSintetico = false;
  std::array<std::string, 6> FTexto;
  std::array<TSlots, 6> FTotais{};
  // The employees (company, contract) each level's open group has counted.
  std::array<std::set<std::pair<int, int>>, 6> FContados;
  TSlots FLinha{};
  std::unique_ptr<rtl::TParams> FParams;
  // The tax-row sums of the companies and periods read so far.
  std::set<std::pair<int, int>> FSomasLidas;
  std::map<TChaveSomas, TSomas> FSomas;
  Krolsfuncoes_u::TNomesEmpresa FNomesEmpresa;
  Kutildb::TDataSetPtr FRescisao;
};

std::string TExecucao::PegarTextoNivel(int nivel) const {
  switch (nivel) {
    case 3:
      return const_cast<TExecucao*>(this)->NomeDaEmpresa(M(cEmpresa).AsInteger());
    case 4:
      return rtl::FormatFloat("0000", M(cEstab).AsFloat()) + "-" + M(cNomeEstab).AsString();
    case 5: {
      std::string t;
      if (!M(cOutEmp).IsNull())
        t += rtl::FormatFloat("0000", M(cOutEmp).AsFloat()) + "-" + M(cNomeOutEmp).AsString() + "    ";
      if (!M(cCentro).IsNull())
        t += rtl::FormatFloat("0000000000", M(cCentro).AsFloat()) + "-" + M(cDescrCentro).AsString() + "   ";
      if (!M(cTipoAula).IsNull())
        t += rtl::FormatFloat("000", M(cTipoAula).AsFloat()) + "-" + M(cDescrTipoAula).AsString();
      return (M(cOutEmp).IsNull() && M(cCentro).IsNull() && M(cTipoAula).IsNull()) ? "Sem Rateio" : t;
    }
    default:
      return {};
  }
}

bool TExecucao::QuebrouNivel(int nivel) const {
  for (int n = nivel; n >= 3; --n)
    if (rtl::CompareText(FTexto[static_cast<size_t>(n)], PegarTextoNivel(n)) != 0) return true;
  return false;
}

// The line's rows: those of its employee and period whose unit codes are
// the line's, a code the line lacks absent from the row as well (a unit with
// an other company alone does not read the rows of that company's cost
// centres, which have lines of their own).
void TExecucao::LerEventos() {
  const bool comUnidade = M(cOutEmp).AsInteger() != 0 || M(cCentro).AsFloat() != 0 || M(cTipoAula).AsInteger() != 0;
  const int empresa = M(cEmpresa).AsInteger(), contrato = M(cContrato).AsInteger(),
            periodo = M(cPerCalculo).AsInteger();
  const auto codigo = [this](int c) {
    return M(c).IsNull() ? std::optional<int64_t>() : std::optional<int64_t>(static_cast<int64_t>(M(c).AsFloat()));
  };
  const std::optional<int64_t> linhaOutEmp = codigo(cOutEmp), linhaCentro = codigo(cCentro),
                               linhaTipoAula = codigo(cTipoAula);
  const auto comoLinha = [](const auto& c) { return c ? std::optional<int64_t>(*c) : std::optional<int64_t>(); };
  const auto [inicio, fim] = FEventos.DoContrato(empresa, contrato, periodo);
  for (auto it = inicio; it != fim; ++it)
    if (comoLinha(it->OutEmp) == linhaOutEmp && comoLinha(it->Centro) == linhaCentro &&
        comoLinha(it->TipoAula) == linhaTipoAula)
      ClassificarEvento(FLinha, it->Evento, it->Catalogo->first, it->Catalogo->second,
                        comUnidade ? it->ValorRateio : it->Valor);
}

void TExecucao::SomasINSS() {
  if (!FParams) {
    FParams = std::make_unique<rtl::TParams>();
    FParams->CreateParam(rtl::ftInteger, "pCodigoPerCalculo");
    FParams->CreateParam(rtl::ftInteger, "pCodigoEmpresa");
    FParams->CreateParam(rtl::ftInteger, "pCodigoFuncContr");
    FParams->CreateParam(rtl::ftTimeStamp, "pDataIni");
    FParams->CreateParam(rtl::ftTimeStamp, "pDataFim");
  }
  const int empresa = M(cEmpresa).AsInteger(), periodo = M(cPerCalculo).AsInteger();
  if (FSomasLidas.insert({empresa, periodo}).second) {
    auto& p = *FParams;
    p.ParamByName("pCodigoPerCalculo").SetValue(periodo);
    p.ParamByName("pCodigoEmpresa").SetValue(empresa);
    const auto ds = Kutildb::ExecutarSQL(kSqlSomas, p, true, true, -1, "", nullptr, true);
    auto codigo = [](Db::TField& f) { return f.IsNull() ? std::optional<int64_t>() : int64_t(f.AsFloat()); };
    const auto& colunas = ds->Dados()->Colunas;
    // Each contract's whole, in hundredths; a null sum adds nothing (a
    // whole of null sums only reads 0, as a null sum does).
    std::map<int, std::array<int64_t, std::tuple_size_v<TSomas>>> inteiros;
    for (ds->First(); !ds->Eof(); ds->Next()) {
      const int contrato = ds->Fields(0).AsInteger();
      TSomas& somas = FSomas[{empresa, periodo, contrato, 1, codigo(ds->Fields(1)), codigo(ds->Fields(2))}];
      auto& inteiro = inteiros[contrato];
      const auto r = static_cast<size_t>(ds->LinhaAtual());
      for (size_t i = 0; i < somas.size(); ++i) {
        const Db::TColunaCDS& c = colunas[3 + i];
        if (c.Armazem != Db::TArmazem::Inteiro || c.Escala != 2)
          throw rtl::Exception("Soma de contribuições fora de NUMERIC(18,2): " + c.Nome);
        somas[i] = ds->Fields(static_cast<int>(3 + i)).AsFloat();
        if (!c.Nulo[r]) inteiro[i] += c.I[r];
      }
    }
    for (const auto& [contrato, inteiro] : inteiros) {
      TSomas& somas = FSomas[{empresa, periodo, contrato, 0, std::nullopt, std::nullopt}];
      for (size_t i = 0; i < somas.size(); ++i) somas[i] = static_cast<double>(inteiro[i]) / 100.0;
    }
  }
  const bool unidade = !M(cOutEmp).IsNull() || !M(cCentro).IsNull();
  auto codigo = [this](int c) { return M(c).IsNull() ? std::optional<int64_t>() : int64_t(M(c).AsFloat()); };
  const auto it = FSomas.find({empresa, periodo, M(cContrato).AsInteger(), unidade ? 1 : 0,
                               unidade ? codigo(cOutEmp) : std::nullopt, unidade ? codigo(cCentro) : std::nullopt});
  for (size_t i = 0; i < 7; ++i) FLinha[50 + i] = it == FSomas.end() ? 0.0 : it->second[i];
}

void TExecucao::ValoresDaLinha() {
  auto& s = FLinha;
  for (int i = 50; i <= 64; ++i) R.RepParam("R" + std::to_string(i), Fmt(s[static_cast<size_t>(i)]));
  const TValoresDerivados v = ValoresLinha(s, DiminuiSalFam());
  R.RepParam("R14", Fmt(s[14]));
  R.RepParam("R46", Fmt(s[46]));
  for (int i = 50; i <= 56; ++i) R.RepParam("R" + std::to_string(i), Fmt(s[static_cast<size_t>(i)]));
  R.RepParam("R57", Fmt(v.Base));
  R.RepParam("R58", Fmt(v.R58));
  R.RepParam("R59", Fmt(v.R59));
  R.RepParam("R15", Fmt(s[15]));
  R.RepParam("R3", Fmt(s[3]));
  R.RepParam("R49", Fmt(s[49]));
}

void TExecucao::CausaRescisao() {
  R.RepParam("pCodigoCausa", "");
  if (M(cDataDem).IsNull()) return;
  auto& p = *FParams;
  p.ParamByName("pCodigoEmpresa").SetValue(M(cEmpresa).AsInteger());
  p.ParamByName("pCodigoFuncContr").SetValue(M(cContrato).AsInteger());
  p.ParamByName("pDataIni").SetValue(M(cIniFolha).AsVariant());
  p.ParamByName("pDataFim").SetValue(M(cFimFolha).AsVariant());
  if (!FRescisao)
    FRescisao = Kutildb::ExecutarSQL(kSqlRescisao, p, true, true, -1, "", nullptr, true);
  else
    Kutildb::RefreshSQL(FRescisao, p, true);
  FRescisao->First();
  if (!FRescisao->IsEmpty())
    R.RepParam("pCodigoCausa", rtl::FormatFloat("00", FRescisao->Fields(0).AsFloat()));
}

void TExecucao::ValoresDoTotal(int nivel) {
  const auto& t = FTotais[static_cast<size_t>(nivel)];
  R.RepParam("R19", rtl::FormatFloat("0", t[19]));
  for (int i : {3, 14, 15, 16, 46, 49, 50, 51, 52, 53, 54, 55, 56})
    R.RepParam("R" + std::to_string(i), Fmt(t[static_cast<size_t>(i)]));
  const TValoresDerivados v = ValoresGrupo(t, DiminuiSalFam());
  R.RepParam("R58", Fmt(v.R58));
  R.RepParam("R57", Fmt(v.Base));
  R.RepParam("R59", Fmt(v.R59));
}


void TExecucao::Rodar() {
  auto& rep = *R.Rep();
  rep.MsgConfigurar("Mensagem");
  Ev = rep.GetQueries(1).GetDataQuery();
  // The host gives the period's contracts; the lines, one per contract and
  // unit, are put together here and printed in place of them. A class-type
  // selection keeps only the units of its shares.
  rep.AnexarDataSet(0, Rateio::LinhasDoPeriodo(*rep.GetQueries(0).GetDataQuery(), *Ev,
                                       rtl::StrToIntDef(R.RepParam("pCodigoPerCalculo"), 0),
                                       !rtl::Trim(R.GetParams().GetValues("pCodigoProfTipoAula")).empty()));
  D = rep.GetQueries(0).GetDataQuery();
  if (EventosCalculo::BloquearFolhaDissidio(*D, rep)) return;

  if (rtl::StrToIntDef(R.RepParam("pCodigoEmpresa"), 0) != 0) {
    const std::string filtro = Krolsfuncoes_u::FiltroPeriodoCalculo(R.RepParam("pCodigoPerCalculo"));
    for (auto* ds : {D, Ev}) {
      ds->SetFilter(filtro);
      ds->SetFiltered(true);
    }
  } else {
    for (auto* ds : {D, Ev}) {
      ds->SetFiltered(false);
      ds->SetFilter("");
    }
  }
  D->First();
  if (D->IsEmpty()) return;

  auto& params = R.GetParams();
  const int nivelPagina = rtl::StrToIntDef(rtl::Trim(params.GetValues("pQuebraPagina")), 1) + 2;
  const int moeda = rtl::StrToIntDef(rtl::Trim(params.GetValues("pMoeda")), 0);
  const int diaConver = rtl::StrToIntDef(rtl::Trim(params.GetValues("pDiaConver")), 0);
  FSintetico = params.GetValues("pImprimeSint") == "1";

  static constexpr const char* kColunasM[] = {
      "CodigoEmpresa", "CodigoPerCalculo", "DataDem",        "CodigoFuncContr",   "CodigoEstab",
      "ClassifOrgan",  "ValorSal",         "NomeFunc",       "DataInicialFolha",  "DataFinalFolha",
      "DataPgto",      "Compet",           "CodigoOutEmp",   "NomeOutEmp",        "CodigoCentroCusto",
      "DescrCentroCusto", "DescrProfTipoAula", "NomeEstab",  "CodigoProfTipoAula"};
  for (size_t i = 0; i < FColM.size(); ++i) FColM[i] = D->FieldByName(kColunasM[i]).Index();
  FEventos.Montar(*Ev);
  const int total = D->RecordCount();

  R.RepParam("pEmpresaNome", NomeDaEmpresa(M(cEmpresa).AsInteger()));
  R.RepParam("pDataIniFolha", M(cIniFolha).AsString());
  R.RepParam("pDataFimFolha", M(cFimFolha).AsString());

  if (moeda != 0) {
    const auto data = Rateio::DataCotacao(diaConver, M(cIniFolha).AsDateTime(), M(cFimFolha).AsDateTime(),
                                          M(cDataPgto).AsDateTime());
    FCotacao = Rateio::PegarCotacao(moeda, data);
  }

  for (int n = 3; n <= 5; ++n) {
    FTexto[static_cast<size_t>(n)] = PegarTextoNivel(n);
    if (n == 4 || (n == 5 && !FSintetico)) {
      LimparR1a60();
      Cabecalho(n);
    }
  }

  int linhas = 0;
  bool restam = true;
  while (restam) {
    LerEventos();
    FLinha[19] = 1;
    FLinha[16] = M(cValorSal).AsFloat();
    SomasINSS();
    ConverterLinha();
    ValoresDaLinha();
    CausaRescisao();
    if (!FSintetico) R.RepPrintSection(8);
    // An employee on several units is one employee of his establishment and
    // company: his count and salary go there from his first unit only.
    const std::pair<int, int> empregado{M(cEmpresa).AsInteger(), M(cContrato).AsInteger()};
    for (int n = 3; n <= 5; ++n) {
      const bool novo = n == 5 || FContados[static_cast<size_t>(n)].insert(empregado).second;
      for (size_t i = 0; i < FLinha.size(); ++i)
        if (novo || (i != 16 && i != 19)) FTotais[static_cast<size_t>(n)][i] += FLinha[i];
    }
    FLinha.fill(0);

    ++linhas;
    D->Next();
    restam = !D->Eof();
    if (rep.CSLShowProgress(linhas, total)) return;

    int menorFechado = 6;
    for (int n = 5; n >= 3; --n) {
      if (restam && !QuebrouNivel(n)) continue;
      R.RepParam("R0", Recuo(n) + kRotulos[static_cast<size_t>(n)] + FTexto[static_cast<size_t>(n)]);
      ValoresDoTotal(n);
      FTotais[static_cast<size_t>(n)].fill(0);
      FContados[static_cast<size_t>(n)].clear();
      D->Prior();
      const bool inicio = D->Bof();
      // The closing group's company heads the page its totals print on; the
      // caption and the totals stay together.
      R.RepParam("pEmpresaNome", NomeDaEmpresa(M(cEmpresa).AsInteger()));
      R.RepParam("R48", "Func:");
      if (!rep.CSLCanPrintSection({{15, 1}, {12, 1}})) R.RepEndOfPage(true);
      R.RepPrintSection(15);
      R.RepPrintSection(12);
      LimparR1a60();
      if (!inicio) D->Next();
      if (restam) FTexto[static_cast<size_t>(n)] = PegarTextoNivel(n);
      if (restam && n <= nivelPagina && !(n > 3 && QuebrouNivel(n - 1))) rep.SetCSLIsPageEnd(true);
      if (n == 3) rep.SetPageNo(0);
      menorFechado = n;
    }
    if (restam) {
      for (int n = menorFechado; n <= 5; ++n) {
        if (n == 3)
          R.RepParam("pEmpresaNome", FTexto[3]);
        else if (n == 4 || !FSintetico)
          Cabecalho(n);
      }
      R.RepParam("pDataIniFolha", M(cIniFolha).AsString());
      R.RepParam("pDataFimFolha", M(cFimFolha).AsString());
    }
  }
}

}  // namespace

void ClassificarEvento(TSlots& s, int codigoEvento, std::string_view estrut, int proced, double valor) {
  // A total event read twice for one line (two shares of one unit, or a
  // complementary calculation's row beside the original) adds, as every
  // other event does.
  switch (codigoEvento) {
    case 5020:
      s[3] += valor;
      return;
    case 5021:
      s[0] += valor;
      return;
    case 5022:
      s[1] += valor;
      return;
    case 5023:
      s[2] += valor;
      return;
    default:
      if (codigoEvento >= 5000) return;
  }
  const std::string_view p8 = estrut.substr(0, 8), p5 = estrut.substr(0, 5);
  if (Em(estrut, {"98.02.01", "98.02.02", "98.02.03", "98.02.04", "98.02.05", "98.02.06"}))
    s[14] += valor;
  else if (Em(estrut, {"03.02.01.01", "03.02.02.01"}))
    s[58] += valor;
  else if (Em(p8, {"03.02.11", "03.02.07"}))
    s[59] += valor;
  else if (Em(p8, {"03.02.08", "03.02.09"}))
    s[60] += valor;
  else if (p8 == "03.02.50")
    s[61] += valor;
  else if (p8 == "03.02.51" ||
           Em(p5, {"05.02", "05.04", "05.06", "05.07", "05.08", "05.10", "05.11", "05.13", "05.20", "05.21"}))
    s[57] += valor;
  else if (Em(estrut, {"98.03.01", "98.03.02", "98.03.03", "98.03.04", "98.03.05", "98.03.06"}))
    s[46] += valor;
  else if (p5 == "02.07") {
    s[63] += valor;
    s[58] -= valor;
  } else if (p8 == "04.03.02")
    s[64] += valor;

  if (p5 == "02.08") {
    s[62] += valor;
    if (Em(estrut, {"02.08.01.01", "02.08.02.01"}))
      s[58] -= valor;
    else if (Em(p8, {"02.08.11", "02.08.07", "02.08.13"}))
      s[59] -= valor;
    else if (Em(p8, {"02.08.08", "02.08.09"}))
      s[60] -= valor;
  }

  if (proced == 82)
    s[15] += valor;
  else if (proced == 83)
    s[49] += valor;
}

namespace {
TValoresDerivados Derivar(const TSlots& s, double s50Base, bool diminuiSalFam) {
  TValoresDerivados v;
  v.Base = s[0] + s[1] - s50Base - s[51] - s[52] - s[53] - s[54] - s[57] - s[55] - s[64];
  v.R58 = s[2] - s[14] - s[46] - s[63] - s[64];
  v.R59 = v.Base + s[50] + s[51] + s[52] + s[54] + s[53] + s[56] + s[15] + s[49];
  if (diminuiSalFam) v.R59 -= s[55];
  return v;
}
}  // namespace

TValoresDerivados ValoresLinha(TSlots& s, bool diminuiSalFam) {
  const double s50Base = s[50];
  s[50] += s[58];
  return Derivar(s, s50Base, diminuiSalFam);
}

TValoresDerivados ValoresGrupo(const TSlots& t, bool diminuiSalFam) {
  return Derivar(t, t[50] - t[58], diminuiSalFam);
}

TkrolORCalculoRateioFunc::TkrolORCalculoRateioFunc(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {
  Rateio::MarcarPainelProfTipoAula(GetParams());
}

void TkrolORCalculoRateioFunc::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  Krwutilapp::AvisosArredondamento(AParent);
}

void TkrolORCalculoRateioFunc::ImprimirInterno() { TExecucao(*this).Rodar(); }

}  // namespace KrolORCalculoRateioFunc
