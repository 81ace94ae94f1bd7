// The cost per employee by unit: parameters, the table and how it is
// filled, and its printing through the group-break engine.
#include "krolORCalculoRateioFunc001.h"

#include <array>

#include "BloquearFolhaDissidio.h"
#include "EventosRateio.h"
#include "Rateio.h"
#include "TextoRateio.h"
#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace KrolORCalculoRateioFunc001 {

namespace {

using rtl::Variant;

// FTipoQuebra and FTipoQuebraPagina hold plain integers read from the parameters, so the
// enumerators are needed as int to be compared and to serve as case labels.
constexpr int kEmpresa = static_cast<int>(TkQuebras::tkqEmpresa);
constexpr int kFilial = static_cast<int>(TkQuebras::tkqFilial);
constexpr int kEmpregado = static_cast<int>(TkQuebras::tkqEmpregado);
constexpr int kOutEmp = static_cast<int>(TkQuebras::tkqCodigoOutEmp);

// One row per company, period, contract, other company and cost centre. Each amount is coalesced
// before it is added, because a single null among the INSS parts would otherwise make that
// record's whole sum null and drop it from the total. IsencaoFilantropica is the one part that is
// taken off.
constexpr const char* kSqlContribuicoes =
    "select ic.CodigoEmpresa, ic.CodigoPerCalculo, ic.CodigoFuncContr, ic.CodigoOutEmp, ic.CodigoCentroCusto,"
    " cast(sum(coalesce(ic.SalINSSFixo, 0)) as Numeric(18,2)) as SalFixo,"
    " cast(sum(coalesce(ic.SalINSSAdic, 0)) as Numeric(18,2)) as SalAdic,"
    " cast(sum(coalesce(ic.SalINSSHoraExtra, 0)) as Numeric(18,2)) as SalExtra,"
    " cast(sum(coalesce(ic.SalINSSComis, 0)) as Numeric(18,2)) as SalComis,"
    " cast(sum(coalesce(ic.SalINSS1TercFerias, 0)) as Numeric(18,2)) as SalTercFerias,"
    " cast(sum(coalesce(ic.salfamilia, 0) + coalesce(ic.Deducao, 0)) as Numeric(18,2)) as SalDeducao,"
    " cast(sum(coalesce(ic.INSSParteEmp, 0) + coalesce(ic.INSSEntFinanc, 0) + coalesce(ic.INSSParteSAT, 0)"
    " + coalesce(ic.INSSParteTerc, 0) + coalesce(ic.INSSDirAuton, 0) + coalesce(ic.AcresSat, 0)"
    " + coalesce(ic.INSSSalEducacao, 0) + coalesce(ic.INSSIncra, 0) + coalesce(ic.INSSSenai, 0)"
    " + coalesce(ic.INSSSesi, 0) + coalesce(ic.INSSSenac, 0) + coalesce(ic.INSSSest, 0)"
    " + coalesce(ic.INSSSenat, 0) + coalesce(ic.INSSSesc, 0) + coalesce(ic.INSSSebrae, 0)"
    " + coalesce(ic.INSSDpc, 0) + coalesce(ic.INSSFaer, 0) + coalesce(ic.INSSSenar, 0)"
    " + coalesce(ic.INSSSescoop, 0) + coalesce(ic.ACRESFAP, 0) - coalesce(ic.IsencaoFilantropica, 0))"
    " as Numeric(18,2)) as INSSEmp"
    " from ImpostoCalculo ic where %0:s and ic.ComProcesso = '1'"
    " group by ic.CodigoEmpresa, ic.CodigoPerCalculo, ic.CodigoFuncContr, ic.CodigoOutEmp, ic.CodigoCentroCusto"
    " order by ic.CodigoEmpresa, ic.CodigoPerCalculo, ic.CodigoFuncContr, ic.CodigoOutEmp, ic.CodigoCentroCusto";

// A termination with TipoRescisao 1 belongs to the period by DataResc, one of another type by
// DataPgtoResc; one whose type is null meets neither test and is left out. The payroll dates bound
// the period, and the period's own dates stand in where those are null.
constexpr const char* kSqlRescisao =
    "select R.CodigoEmpresa, P.CodigoPerCalculo, R.CodigoFuncContr, R.CausaResc as CodigoCausa"
    " from Rescisao R join PeriodoCalculo P on P.CodigoEmpresa = R.CodigoEmpresa"
    " where ((R.DataResc between coalesce(P.DataInicialFolha, P.DataInicial) and"
    " coalesce(P.DataFinalFolha, P.DataFinal) and R.TipoRescisao = 1)"
    " or (R.DataPgtoResc between coalesce(P.DataInicialFolha, P.DataInicial) and"
    " coalesce(P.DataFinalFolha, P.DataFinal) and R.TipoRescisao <> 1)) %0:s"
    " order by R.CodigoEmpresa, P.CodigoPerCalculo, R.CodigoFuncContr";

// Puts the conditions in place of the first %0:s only. The marker must be there: without it find
// returns npos and replace throws std::out_of_range.
std::string Preencher(const char* sql, const std::string& condicoes) {
  std::string s = sql;
  s.replace(s.find("%0:s"), 4, condicoes);
  return s;
}

std::string Fmt(double v) { return rtl::FormatFloat("###0.00", v); }

// Flags of a row that merges main rows (column "Diversos"): they differ in
// a unit key, or in the employee.
constexpr int kUnidadesDiversas = 1;
// The flags are bits, so one row can carry both: rows of different cost centres and different
// employees merge into 1 | 2 = 3.
constexpr int kEmpregadosDiversos = 2;

// Whole-string comparison; callers that want a prefix test pass an already shortened view, such as
// the first 8 or 5 characters of a classification.
bool Em(std::string_view v, std::initializer_list<std::string_view> lista) {
  for (auto x : lista)
    if (v == x) return true;
  return false;
}

// Null counts as zero, so the empty amounts of a row just appended can enter a sum directly.
double Valor(Db::TField* f) { return f->IsNull() ? 0.0 : f->AsFloat(); }

}  // namespace

// Ties the table's columns to the typed field members used everywhere else. A column added in
// CriarTabelaDados needs its pair here; VlrLIQ and VlrPIS are declared there as VlrLiq and VlrPis,
// so the match must not depend on letter case.
void TkMapDados::Mapear(Db::TkMapeador& m) {
  m("CodigoEmpresa", CodigoEmpresa)("NomeEmpresa", NomeEmpresa)("CodigoEstab", CodigoEstab)("NomeEstab",
                                                                                            NomeEstab);
  m("CodigoOutEmp", CodigoOutEmp)("NomeOutEmp", NomeOutEmp)("CodigoCentroCusto", CodigoCentroCusto);
  m("DescrCentroCusto", DescrCentroCusto)("CodigoProfTipoAula", CodigoProfTipoAula);
  m("DescrProfTipoAula", DescrProfTipoAula)("DataInicialFolha", DataInicialFolha)("DataFinalFolha",
                                                                                   DataFinalFolha);
  m("CodigoPerCalculo", CodigoPerCalculo)("DataDem", DataDem)("CodigoFuncContr", CodigoFuncContr);
  m("NomeFunc", NomeFunc)("CodigoCausa", CodigoCausa)("ValorSal", ValorSal);
  m("VlrProvHrsFaltas", VlrProvHrsFaltas)("VlrProvAdicional", VlrProvAdicional)("VlrProvComissao",
                                                                                 VlrProvComissao);
  m("VlrProvHrsExtras", VlrProvHrsExtras)("VlrProvDecFerias", VlrProvDecFerias)("VlrProvSalFamilia",
                                                                                 VlrProvSalFamilia);
  m("VlrProvOutros", VlrProvOutros)("VlrDescINSS", VlrDescINSS)("VlrDescIRFF", VlrDescIRFF);
  m("VlrDescOutros", VlrDescOutros)("VlrLIQ", VlrLIQ)("VlrPIS", VlrPIS)("VlrFGTS", VlrFGTS);
  m("VlrINSSEmp", VlrINSSEmp)("VlrCustoFunc", VlrCustoFunc)("Diversos", Diversos);
}

TkrolORCalculoRateioFunc::TkrolORCalculoRateioFunc(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {
  Rateio::MarcarPainelProfTipoAula(GetParams());
}

void TkrolORCalculoRateioFunc::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  Krwutilapp::AvisosArredondamento(AParent);
}

// Has to run before the other steps: the codes feed the SQL conditions and the row building, while
// FTipoQuebra decides both whether rows merge and which groups are printed. Text that is no number
// becomes 0; the selections of branch, employee and unit stay text, since FilterInterval takes
// them as such and an empty one means no selection in ImprimirInterno.
void TkrolORCalculoRateioFunc::LerParametros() {
  auto& p = GetParams();
  const auto texto = [&p](const char* nome) { return rtl::Trim(p.GetValues(nome)); };
  FCodigoPerCalculo = rtl::StrToIntDef(texto("pCodigoPerCalculo"), 0);
  FEmpresas = Kutildb::EmpresasGrupoCalculo(rtl::StrToIntDef(texto("pCodigoGrupoProc"), 0),
                                            texto("pCodigoEmpresa"), true);
  FEstab = texto("pCodigoEstab");
  FEmpregado = texto("pCodigoFuncContr");
  FOutraEmpresa = texto("pCodigoOutEmp");
  FCentroCusto = texto("pCodigoCentroCusto");
  FTipoQuebraPagina = rtl::StrToIntDef(texto("pQuebraPagina"), 0);
  FTipoQuebra = rtl::StrToIntDef(texto("pQuebra"), 0);
  FOrdenacao = rtl::StrToIntDef(texto("pOrdenar"), 0);
}

// The definitions must be complete before CreateDataSet, and the fields can be mapped only after
// it, once they exist. MontarDados writes through FMapDados, so both objects have to live equally
// long.
void TkrolORCalculoRateioFunc::CriarTabelaDados() {
  FcdsDados = std::make_unique<Db::TkClientDataSet>();
  auto& d = FcdsDados->FieldDefs();
  d.Add("CodigoEmpresa", Db::ftInteger);
  d.Add("NomeEmpresa", Db::ftString, 60);
  d.Add("CodigoEstab", Db::ftInteger);
  d.Add("NomeEstab", Db::ftString, 60);
  d.Add("CodigoOutEmp", Db::ftInteger);
  d.Add("NomeOutEmp", Db::ftString, 60);
  d.Add("CodigoCentroCusto", Db::ftLargeint);
  d.Add("DescrCentroCusto", Db::ftString, 60);
  d.Add("CodigoProfTipoAula", Db::ftInteger);
  d.Add("DescrProfTipoAula", Db::ftString, 60);
  d.Add("DataInicialFolha", Db::ftDate);
  d.Add("DataFinalFolha", Db::ftDate);
  d.Add("CodigoPerCalculo", Db::ftInteger);
  d.Add("DataDem", Db::ftDate);
  d.Add("CodigoFuncContr", Db::ftInteger);
  d.Add("NomeFunc", Db::ftString, 60);
  d.Add("CodigoCausa", Db::ftString, 5);
  // Holds the kUnidadesDiversas and kEmpregadosDiversos bits. It stays null on a row that was
  // never merged, and readers take null as 0.
  d.Add("Diversos", Db::ftInteger);
  for (const char* n : {"ValorSal", "VlrProvHrsFaltas", "VlrProvAdicional", "VlrProvComissao", "VlrProvHrsExtras",
                        "VlrProvDecFerias", "VlrProvSalFamilia", "VlrProvOutros", "VlrDescINSS", "VlrDescIRFF",
                        "VlrDescOutros", "VlrLiq", "VlrPis", "VlrFGTS", "VlrINSSEmp", "VlrCustoFunc"})
    d.Add(n, Db::ftFloat);
  FcdsDados->CreateDataSet();
  FcdsDados->SetLogChanges(false);
  // The first four fields are the key by which MontarDados looks for a row to merge into, in this
  // order. ConfigurarQuebras replaces this index with the printing order, so no such lookup may
  // follow it.
  FcdsDados->SetIndexFieldNames("CodigoEmpresa;CodigoPerCalculo;CodigoEstab;CodigoOutEmp;CodigoFuncContr");
  FMapDados = std::make_unique<TkMapDados>();
  Db::FieldMapper().MapearFields(*FcdsDados, *FMapDados);
}

// Walks the main data set once and writes one table row per source row, or adds to an existing row
// when the report breaks only by company or branch. The amounts of a source row are worked out in
// a local array from the contributions and the events, and reach the table only at the end, so
// merging is a plain addition.
void TkrolORCalculoRateioFunc::MontarDados() {
  using Kutilinclusao::FilterInterval;
  // The first condition passes false where the others pass true: it stands directly after "where",
  // while the rest follow another condition. In the termination query the conditions come after a
  // finished predicate, so there they all pass true.
  const std::string condIC =
      FilterInterval("IC.CodigoPerCalculo", std::to_string(FCodigoPerCalculo), 1, false, 0) +
      FilterInterval("IC.CodigoEmpresa", FEmpresas, 1, true, 0) +
      FilterInterval("IC.CODIGOESTAB", FEstab, 1, true, 0) +
      FilterInterval("IC.CodigoFuncContr", FEmpregado, 1, true, 0) +
      FilterInterval("IC.CodigoOutEmp", FOutraEmpresa, 1, true, 0) +
      FilterInterval("IC.CodigoCentroCusto", FCentroCusto, 1, true, 0);
  auto contribuicoes = Kutildb::ExecutarSQL(Preencher(kSqlContribuicoes, condIC), {}, true, true, -1, "", nullptr,
                                            true);
  const std::string condR = FilterInterval("P.CodigoPerCalculo", std::to_string(FCodigoPerCalculo), 1, true, 0) +
                            FilterInterval("R.CodigoEmpresa", FEmpresas, 1, true, 0) +
                            FilterInterval("R.CodigoFuncContr", FEmpregado, 1, true, 0);
  auto rescisoes = Kutildb::ExecutarSQL(Preencher(kSqlRescisao, condR), {}, true, false, -1, "", nullptr, true);
  // Must list the same fields in the same order as the key given to FindKey when the cause is
  // looked up.
  rescisoes->SetIndexFieldNames("CodigoEmpresa;CodigoPerCalculo;CodigoFuncContr");
  // This order differs from the query's own: it is the order of chaveContrib, and the two have to
  // change together.
  contribuicoes->SetIndexFieldNames("CodigoPerCalculo;CodigoEmpresa;CodigoOutEmp;CodigoFuncContr;CodigoCentroCusto");

  // The period's events and shares, put together per unit; a line's unit
  // reads the rows of its contract with exactly its codes.
  Rateio::TEventosRateio eventos;
  eventos.Montar(*Kutildb::CDS(Rep()->GetQueries(1).GetDataQuery()));
  Krolsfuncoes_u::TNomesEmpresa nomesEmpresa;

  auto& m = *FMapDados;
  auto& t = *FcdsDados;
  auto& ds = *DataSetPrincipal();
  const auto col = [&ds](const char* n) -> Db::TField& { return ds.FieldByName(n); };
  // The references are taken once, before the loop, and give the values of whichever record the
  // data set stands on, so they follow ds.Next().
  Db::TField &mEmpresa = col("CodigoEmpresa"), &mPeriodo = col("CodigoPerCalculo"), &mEstab = col("CodigoEstab"),
             &mOutEmp = col("CodigoOutEmp"), &mCentro = col("CodigoCentroCusto"),
             &mTipoAula = col("CodigoProfTipoAula");

  for (ds.First(); !ds.Eof(); ds.Next()) {
    // Only breaks by company or by branch merge rows, over all employees with the same company,
    // period, branch and other company. With a break by employee or by other company the employee
    // must stay visible, so every source row keeps a row of its own.
    const bool fundir = FTipoQuebra == kEmpresa || FTipoQuebra == kFilial;
    const bool achou = fundir && t.FindKey({mEmpresa.AsVariant(), mPeriodo.AsVariant(), mEstab.AsVariant(),
                                            mOutEmp.AsVariant()});
    // What the rows merged so far share: a unit key or the employee they
    // differ in is no longer the row's.
    int diversos = 0;
    // These have to be read before the assignments below overwrite the row, or the comparison
    // would set the new values against themselves.
    Variant centroAnterior, tipoAulaAnterior, contratoAnterior;
    if (achou) {
      diversos = m.Diversos->IsNull() ? 0 : m.Diversos->AsInteger();
      centroAnterior = m.CodigoCentroCusto->AsVariant();
      tipoAulaAnterior = m.CodigoProfTipoAula->AsVariant();
      contratoAnterior = m.CodigoFuncContr->AsVariant();
      t.Edit();
    } else {
      t.Append();
    }
    m.DataInicialFolha->SetValue(col("DataInicialFolha").AsVariant());
    m.DataFinalFolha->SetValue(col("DataFinalFolha").AsVariant());
    m.CodigoPerCalculo->SetValue(mPeriodo.AsVariant());
    m.CodigoEmpresa->SetValue(mEmpresa.AsVariant());
    m.NomeEmpresa->SetValue(nomesEmpresa.Nome(mEmpresa.AsInteger()));
    m.CodigoEstab->SetValue(mEstab.AsVariant());
    m.NomeEstab->SetValue(col("NomeEstab").AsVariant());
    m.DataDem->SetValue(col("DataDem").AsVariant());
    m.CodigoFuncContr->SetValue(col("CodigoFuncContr").AsVariant());
    // The salary is set, not added: an employee whose cost is split over three cost centres still
    // has one salary. After a merge it is the salary of the last row, which the detail line leaves
    // blank when several employees share the row.
    m.ValorSal->SetValue(col("ValorSal").AsVariant());
    m.NomeFunc->SetValue(col("NomeFunc").AsVariant());
    m.NomeOutEmp->SetValue(col("NomeOutEmp").AsVariant());
    m.DescrCentroCusto->SetValue(col("DescrCentroCusto").AsVariant());
    m.DescrProfTipoAula->SetValue(col("DescrProfTipoAula").AsVariant());
    // The row's keys as the table holds them (unit codes below 1, a cost
    // centre not above 0, as null), kept here: the row is read back only
    // once it is posted.
    const Variant nulo = Variant::Null();
    // Codes of 0 and null both become null, so a row without an other company matches the events
    // that carry no such code. A code of 3 stays 3.
    const Variant outEmp = !mOutEmp.IsNull() && mOutEmp.AsInteger() >= 1 ? Variant(mOutEmp.AsInteger()) : nulo;
    const Variant tipoAula =
        !mTipoAula.IsNull() && mTipoAula.AsInteger() >= 1 ? Variant(mTipoAula.AsInteger()) : nulo;
    const Variant centro = !mCentro.IsNull() && mCentro.AsFloat() > 0 ? mCentro.AsVariant() : nulo;
    const Variant empresa = mEmpresa.AsVariant(), periodo = mPeriodo.AsVariant(),
                  contrato = col("CodigoFuncContr").AsVariant();
    m.CodigoOutEmp->SetValue(outEmp);
    m.CodigoProfTipoAula->SetValue(tipoAula);
    m.CodigoCentroCusto->SetValue(centro);
    // Called for every source row, merged or not, with the keys as they came; the table row may
    // lose its cost centre just below, and the group's record must not depend on that.
    AnotarUnidadeGrupo(mEmpresa.AsInteger(), mEstab.AsInteger(), outEmp, centro, tipoAula);

    // The cause is written with two digits, 1 as "01" and 12 as "12". When no termination is found
    // the column is not touched: null on a new row, the earlier cause on a merged one.
    if (rescisoes->FindKey({empresa, periodo, contrato}))
      m.CodigoCausa->SetValue(rtl::FormatFloat("00", rescisoes->FieldByName("CodigoCausa").AsInteger()));
    if (achou) {
      // Two nulls are equal, and null differs from any code.
      auto igual = [](const Variant& a, const Variant& b) {
        return a.IsNull() == b.IsNull() && (a.IsNull() || a.AsFloat() == b.AsFloat());
      };
      // Rows with cost centres 10 and 20 leave null and set the flag. A third row without a cost
      // centre then equals that null, so the null alone cannot tell that units were mixed; the
      // flag can, because it is only ever added to.
      if (!igual(centroAnterior, centro)) {
        m.CodigoCentroCusto->SetValue(nulo);
        diversos |= kUnidadesDiversas;
      }
      if (!igual(tipoAulaAnterior, tipoAula)) {
        m.CodigoProfTipoAula->SetValue(nulo);
        diversos |= kUnidadesDiversas;
      }
      // The stored contract is that of the previous row merged, not the first. That is enough: in
      // a run A, B, A the flag is set at B and stays set.
      if (!igual(contratoAnterior, contrato)) diversos |= kEmpregadosDiversos;
      m.Diversos->SetValue(diversos);
    }

    // The row's own amounts, in the table's column order.
    enum { HrsFaltas, Adicional, Comissao, HrsExtras, DecFerias, SalFamilia, ProvOutros, DescINSS, DescIRFF,
           DescOutros, Liq, Pis, FGTS, INSSEmp, Custo, kN };
    std::array<double, kN> a{};
    // Sums that are needed again after the events are read, to take amounts out of the remainder
    // columns and to build the cost. outrosCustos has no column of its own and shows only in the
    // cost.
    double outrosCustos = 0, somaIRRF = 0, somaINSS = 0, somaFGTS = 0, somaPIS = 0, soma040302 = 0,
           soma0207 = 0;

    const std::vector<Variant> chaveContrib = {periodo, empresa, outEmp, contrato, centro};
    // The contributions give the starting amounts, to which the events below add or from which
    // they subtract. Commission comes from here alone. With no contribution found, the amounts
    // start at zero.
    if (contribuicoes->FindKey(chaveContrib)) {
      auto& c = *contribuicoes;
      a[HrsFaltas] = Valor(&c.FieldByName("SalFixo"));
      a[Adicional] = Valor(&c.FieldByName("SalAdic"));
      a[HrsExtras] = Valor(&c.FieldByName("SalExtra"));
      a[Comissao] = Valor(&c.FieldByName("SalComis"));
      a[DecFerias] = Valor(&c.FieldByName("SalTercFerias"));
      a[SalFamilia] = Valor(&c.FieldByName("SalDeducao"));
      a[INSSEmp] = Valor(&c.FieldByName("INSSEmp"));
    }

    // A row without any unit takes the events' full value, a row of a unit only its share,
    // ValorRateio.
    const bool semUnidade = outEmp.IsNull() && centro.IsNull() && tipoAula.IsNull();
    // A row's code equals the line's: both null, or the same value.
    const auto mesmo = [](const auto& codigo, const Variant& v) {
      return codigo.has_value() ? !v.IsNull() && static_cast<double>(*codigo) == v.AsFloat() : v.IsNull();
    };
    // The range holds all events of the contract in the period, whatever their unit; the loop
    // keeps those whose three codes agree with the row, a missing code agreeing only with null.
    const auto [deEv, ateEv] =
        eventos.DoContrato(mEmpresa.AsInteger(), col("CodigoFuncContr").AsInteger(), mPeriodo.AsInteger());
    for (auto itEv = deEv; itEv != ateEv; ++itEv) {
      if (!mesmo(itEv->OutEmp, outEmp) || !mesmo(itEv->Centro, centro) || !mesmo(itEv->TipoAula, tipoAula)) continue;
      const double v = semUnidade ? itEv->Valor : itEv->ValorRateio;
      const int codigo = itEv->Evento;
      // These events do not go through the classification. 5021 and 5022 fill ProvOutros and 5023
      // fills DescOutros as gross amounts, from which the separately shown parts are taken after
      // the loop.
      if (codigo == 5021 || codigo == 5022) {
        a[ProvOutros] += v;
        continue;
      }
      if (codigo == 5023) {
        a[DescOutros] += v;
        continue;
      }
      if (codigo == 5020) {
        a[Liq] += v;
        continue;
      }
      // Only codes below 5000 are classified, so Catalogo is not read for the others.
      if (codigo >= 5000) continue;
      const std::string& e = itEv->Catalogo->first;
      const std::string_view p8 = std::string_view(e).substr(0, 8), p5 = std::string_view(e).substr(0, 5);
      if (Em(e, {"98.02.01", "98.02.02", "98.02.03", "98.02.04", "98.02.05", "98.02.06"})) {
        a[DescINSS] += v;
        somaINSS += v;
      } else if (Em(e, {"03.02.01.01", "03.02.02.01"})) {
        a[HrsFaltas] += v;
      } else if (Em(p8, {"03.02.11", "03.02.07"})) {
        a[Adicional] += v;
      } else if (Em(p8, {"03.02.08", "03.02.09"})) {
        a[HrsExtras] += v;
      } else if (p8 == "03.02.50") {
        a[DecFerias] += v;
      } else if (p8 == "03.02.51" ||
                 Em(p5, {"05.02", "05.04", "05.06", "05.07", "05.08", "05.10", "05.11", "05.13", "05.20", "05.21"})) {
        outrosCustos += v;
      } else if (Em(e, {"98.03.01", "98.03.02", "98.03.03", "98.03.04", "98.03.05", "98.03.06"})) {
        a[DescIRFF] += v;
        somaIRRF += v;
      } else if (p5 == "02.07") {
        soma0207 += v;
      } else if (p8 == "04.03.02") {
        soma040302 += v;
      }
      if (p5 == "02.08") {
        a[SalFamilia] -= v;
        if (Em(e, {"02.08.01.01", "02.08.02.01"}))
          a[HrsFaltas] -= v;
        else if (Em(p8, {"02.08.11", "02.08.07", "02.08.13"}))
          a[Adicional] -= v;
        else if (Em(p8, {"02.08.08", "02.08.09"}))
          a[HrsExtras] -= v;
      }
      // The second catalogue value is independent of the classification, so an event already
      // counted in a column above may count here as well.
      const int proced = itEv->Catalogo->second;
      if (proced == 82) {
        a[FGTS] += v;
        somaFGTS += v;
      } else if (proced == 83) {
        a[Pis] += v;
        somaPIS += v;
      }
    }

    // Has to come before the next statement, which uses the reduced HrsFaltas; what is taken off
    // here therefore stays in ProvOutros.
    a[HrsFaltas] -= soma0207;
    // Leaves the earnings that no other column shows. With 1000 gathered from 5021 and 5022, 700
    // in HrsFaltas, 100 in Adicional and 50 in soma040302, 1000 - 850 = 150 remains.
    a[ProvOutros] -= a[HrsFaltas] + a[Adicional] + a[HrsExtras] + a[Comissao] + a[DecFerias] + a[SalFamilia] +
                     soma040302;
    // The same for deductions: 300 gathered from 5023, less 110 of INSS, 40 of income tax and 20
    // in soma0207, leaves 130.
    a[DescOutros] -= somaINSS + somaIRRF + soma0207 + soma040302;
    // ProvOutros is not part of the stored cost; the detail and total lines add it when they fill
    // R19. Storing it here as well would count it twice in print.
    a[Custo] = a[HrsFaltas] + a[Adicional] + a[HrsExtras] + a[Comissao] + a[DecFerias] + a[INSSEmp] +
               outrosCustos + somaFGTS + somaPIS - soma0207;
    if (GetParams().GetValues("pDiminuiSalFam") == "1") a[Custo] -= a[SalFamilia];

    // Same order as the enum above, since the loop pairs the two by index.
    const std::array<Db::TField*, kN> campos = {
        m.VlrProvHrsFaltas, m.VlrProvAdicional, m.VlrProvComissao, m.VlrProvHrsExtras, m.VlrProvDecFerias,
        m.VlrProvSalFamilia, m.VlrProvOutros, m.VlrDescINSS, m.VlrDescIRFF, m.VlrDescOutros,
        m.VlrLIQ, m.VlrPIS, m.VlrFGTS, m.VlrINSSEmp, m.VlrCustoFunc};
    // A merged row adds to what it holds, 500 and 200 giving 700; for a new row the old value is
    // multiplied by 0 and only the new amount counts.
    for (size_t i = 0; i < campos.size(); ++i) campos[i]->SetValue(Valor(campos[i]) * (achou ? 1 : 0) + a[i]);
    t.Post();
  }
}

// Asks for a width of two spaces per break level, 6 at level 3. It reads FQuebra, so it may be
// called only between ConfigurarQuebras and the cleanup at the end of printing.
std::string TkrolORCalculoRateioFunc::Recuo() const {
  return Kutil::PreencherEsquerda(" ", 2 * FQuebra->NivelAtual(), " ");
}

std::string TkrolORCalculoRateioFunc::TextoEmpregado() const {
  return FMapDados->CodigoFuncContr->AsString() + " - " + FMapDados->NomeFunc->AsString();
}

// A merged row names only the unit keys its rows share; rows of several
// units that share none are no row without apportionment.
std::string TkrolORCalculoRateioFunc::TextoRateio() const {
  const auto& m = *FMapDados;
  // The other company is part of the merge key, so merging can clear only the cost centre and
  // CodigoProfTipoAula. The flag separates such a cleared row from one that never had a unit,
  // which goes to Rateio::TextoRateio.
  const int diversos = m.Diversos->IsNull() ? 0 : m.Diversos->AsInteger();
  if ((diversos & kUnidadesDiversas) != 0 && m.CodigoOutEmp->IsNull() && m.CodigoCentroCusto->IsNull() &&
      m.CodigoProfTipoAula->IsNull())
    return "Vários rateios";
  return Rateio::TextoRateio(Rateio::CamposUnidade(m));
}

std::string TkrolORCalculoRateioFunc::CabecalhoFilial() {
  // Set here too, because this heading is printed before the first detail line of the group would
  // set it. The branch code is padded to four digits, 12 as "0012".
  RepParam("pEmpresaNome", FMapDados->NomeEmpresa->AsString());
  return Recuo() + "Filial: " + Kutil::PreencherEsquerda(FMapDados->CodigoEstab->AsString(), 4, "0") + " - " +
         FMapDados->NomeEstab->AsString();
}

std::string TkrolORCalculoRateioFunc::CabecalhoEmpregado() { return Recuo() + "Empregado: " + TextoEmpregado(); }

// Records, for each company, branch and other company, whether all rows have the same cost centre
// and the same CodigoProfTipoAula. The first row leaves its values and each later one is compared
// with them; one difference clears the mark, and nothing here sets it again.
void TkrolORCalculoRateioFunc::AnotarUnidadeGrupo(int empresa, int estab, const Variant& outEmp,
                                                  const Variant& centro, const Variant& tipoAula) {
  // A missing other company is keyed as 0, which cannot meet a real code because MontarDados
  // passes only codes from 1 up. UnidadeGrupo must build its key the same way.
  const TChaveGrupo chave{empresa, estab, outEmp.IsNull() ? 0 : outEmp.AsInteger()};
  auto [it, novo] = FUnidadesGrupo.try_emplace(chave);
  auto& g = it->second;
  if (novo) {
    g.Centro = centro;
    g.TipoAula = tipoAula;
    return;
  }
  auto igual = [](const Variant& a, const Variant& b) {
    return a.IsNull() == b.IsNull() && (a.IsNull() || a.AsFloat() == b.AsFloat());
  };
  if (!igual(g.Centro, centro)) g.CentroComum = false;
  if (!igual(g.TipoAula, tipoAula)) g.TipoAulaComum = false;
}

// Looks up the group of the row the table stands on. The fallback is static because a reference is
// returned and must outlive the call.
const TkrolORCalculoRateioFunc::TUnidadeGrupo& TkrolORCalculoRateioFunc::UnidadeGrupo() const {
  static const TUnidadeGrupo kNenhuma;
  const auto& m = *FMapDados;
  const auto it = FUnidadesGrupo.find(
      {m.CodigoEmpresa->AsInteger(), m.CodigoEstab->AsInteger(),
       m.CodigoOutEmp->IsNull() ? 0 : m.CodigoOutEmp->AsInteger()});
  return it == FUnidadesGrupo.end() ? kNenhuma : it->second;
}

// The group of an other company names what all its rows share; its lines
// name the rest of each row's unit.
std::string TkrolORCalculoRateioFunc::CabecalhoRateio() {
  const auto& m = *FMapDados;
  const auto& g = UnidadeGrupo();
  Rateio::TCamposUnidade u = Rateio::CamposUnidade(m);
  // A key on which the rows differ is withdrawn by clearing its code and its description together,
  // so the heading does not give the first row's cost centre as that of the whole group.
  if (!g.CentroComum) u.CodigoCentroCusto = u.DescrCentroCusto = nullptr;
  if (!g.TipoAulaComum) u.CodigoProfTipoAula = u.DescrProfTipoAula = nullptr;
  // A key that is shared but null keeps its pointer, so a group whose rows all lack a unit is not
  // reported as several apportionments.
  const bool nenhuma = m.CodigoOutEmp->IsNull() && u.CodigoCentroCusto == nullptr && u.CodigoProfTipoAula == nullptr;
  return Recuo() + "Rateio: " + (nenhuma ? std::string("Vários rateios") : Rateio::TextoRateio(u));
}

// The counterpart of CabecalhoRateio: it names just the keys the heading had to leave out, and
// only where this row has a value. With cost centres 10 and 20 in one group, each line names its
// own. The leading spaces set the text off from the employee's name; with nothing to name the
// result is empty.
std::string TkrolORCalculoRateioFunc::UnidadeDaLinha() const {
  const auto& m = *FMapDados;
  const auto& g = UnidadeGrupo();
  Rateio::TCamposUnidade u;
  if (!g.CentroComum && !m.CodigoCentroCusto->IsNull()) {
    u.CodigoCentroCusto = m.CodigoCentroCusto;
    u.DescrCentroCusto = m.DescrCentroCusto;
  }
  if (!g.TipoAulaComum && !m.CodigoProfTipoAula->IsNull()) {
    u.CodigoProfTipoAula = m.CodigoProfTipoAula;
    u.DescrProfTipoAula = m.DescrProfTipoAula;
  }
  if (u.CodigoCentroCusto == nullptr && u.CodigoProfTipoAula == nullptr) return {};
  return "   " + Rateio::TextoRateio(u);
}

// Runs after MontarDados, because it replaces the index used there to find rows. Groups and index
// are built side by side: the index must begin with the break fields in the order they are added,
// or rows of one group would not stand together and its heading and total would be printed more
// than once.
void TkrolORCalculoRateioFunc::ConfigurarQuebras() {
  FQuebra = std::make_unique<Kquebra::TkQuebra>();
  FQuebra->OnCabecalhoQuebra = [this](const std::string& texto) { ImprimirCabecalhoQuebra(texto); };
  FQuebra->OnTotalQuebra = [this](const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& totais) {
    ImprimirTotalQuebra(titulo, quebraPagina, totais);
  };
  auto& m = *FMapDados;
  // The order fixes the positions in the totals array that ImprimirTotalQuebra reads by number:
  // VlrProvOutros is 6 and VlrCustoFunc is 14.
  for (Db::TField* f : {m.VlrProvHrsFaltas, m.VlrProvAdicional, m.VlrProvComissao, m.VlrProvHrsExtras,
                        m.VlrProvDecFerias, m.VlrProvSalFamilia, m.VlrProvOutros, m.VlrDescINSS, m.VlrDescIRFF,
                        m.VlrDescOutros, m.VlrLIQ, m.VlrPIS, m.VlrFGTS, m.VlrINSSEmp, m.VlrCustoFunc})
    FQuebra->AddTotalizador(f);
  std::string indice = "CodigoEmpresa";
  FQuebra->AddQuebra("Empresa", m.CodigoEmpresa);
  if (FTipoQuebra >= 1) {
    indice += ";CodigoEstab";
    FQuebra->AddQuebra("Filial", m.CodigoEstab, [this] { return CabecalhoFilial(); }, nullptr, 0, false);
  }
  if (FTipoQuebra == kEmpregado) {
    indice += ";CodigoFuncContr";
    FQuebra->AddQuebra("Empregado", m.CodigoFuncContr, [this] { return CabecalhoEmpregado(); }, nullptr, 0, false);
  } else if (FTipoQuebra == kOutEmp) {
    indice += ";CodigoOutEmp";
    FQuebra->AddQuebra("Rateio", m.CodigoOutEmp, [this] { return CabecalhoRateio(); }, nullptr, 0, false);
  }
  // Appended after the break fields, so the chosen order sorts only the lines inside the innermost
  // group. Any other value adds no further sorting.
  if (FOrdenacao == static_cast<int>(TkOrdenacao::tkoCodigo))
    indice += ";CodigoOutEmp;CodigoFuncContr";
  else if (FOrdenacao == static_cast<int>(TkOrdenacao::tkoNome))
    indice += ";NomeOutEmp;NomeFunc";
  FcdsDados->SetIndexFieldNames(indice);
  // The page-break field is chosen apart from the grouping; a value not listed here sets none.
  switch (FTipoQuebraPagina) {
    case kEmpresa:
      FQuebra->SetFieldQuebraPagina(m.CodigoEmpresa);
      break;
    case kFilial:
      FQuebra->SetFieldQuebraPagina(m.CodigoEstab);
      break;
    case kEmpregado:
      FQuebra->SetFieldQuebraPagina(m.CodigoFuncContr);
      break;
    case kOutEmp:
      FQuebra->SetFieldQuebraPagina(m.CodigoOutEmp);
      break;
    default:
      break;
  }
}

void TkrolORCalculoRateioFunc::ImprimirCabecalhoQuebra(const std::string& texto) {
  // Asks for room for the heading and one detail line together, so that a heading does not stand
  // alone at the foot of a page.
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{8, 1}, {12, 1}})) RepEndOfPage(true);
  RepParam("RTitulo", texto);
  RepPrintSection(12);
}

void TkrolORCalculoRateioFunc::ImprimirDetalhe() {
  auto& m = *FMapDados;
  auto& p = GetParams();
  RepParam("pEmpresaNome", m.NomeEmpresa->AsString());
  // With a break by other company the group heading names the unit, so the line names the
  // employee; otherwise the line names the unit.
  if (FTipoQuebra == kOutEmp) {
    p.SetValues("R1", TextoEmpregado() + UnidadeDaLinha());
    RepParam("pTipoQuebra", "Contrato do Empregado");
  } else {
    p.SetValues("R1", TextoRateio());
    RepParam("pTipoQuebra", "Rateio");
  }
  // A row of several employees is no one employee's: neither a salary nor
  // a termination cause, as on the total lines.
  const bool variosEmpregados = !m.Diversos->IsNull() && (m.Diversos->AsInteger() & kEmpregadosDiversos) != 0;
  p.SetValues("R3", variosEmpregados ? std::string() : m.CodigoCausa->AsString());
  const std::array<Db::TField*, 15> campos = {
      m.ValorSal,          m.VlrProvHrsFaltas, m.VlrProvAdicional, m.VlrProvComissao, m.VlrProvHrsExtras,
      m.VlrProvDecFerias,  m.VlrProvSalFamilia, m.VlrProvOutros,   m.VlrDescINSS,     m.VlrDescIRFF,
      m.VlrDescOutros,     m.VlrLIQ,           m.VlrPIS,           m.VlrFGTS,         m.VlrINSSEmp};
  // Fills R4 with the salary up to R18 with the employer's INSS. R4 is blanked only afterwards for
  // several employees, as this loop would write it again.
  for (size_t i = 0; i < campos.size(); ++i) p.SetValues("R" + std::to_string(4 + i), Fmt(Valor(campos[i])));
  if (variosEmpregados) p.SetValues("R4", "");
  // The stored cost leaves out ProvOutros, so it is added here: 150 and 1500 print as 1650.
  p.SetValues("R19", Fmt(Valor(m.VlrProvOutros) + Valor(m.VlrCustoFunc)));
  // On a new page the group heading is repeated before the line; RTitulo still holds the text of
  // the last heading printed.
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{8, 1}})) {
    RepEndOfPage(true);
    RepPrintSection(12);
  }
  if (Rep()->CSLCanPrintSection(8)) RepPrintSection(8);
}

// Puts the first 14 totals in R5 to R18, under the same columns as the detail lines. R4 stays
// blank since the salary is not totalled, and R19 adds positions 6 and 14 just as the detail adds
// the two fields.
void TkrolORCalculoRateioFunc::ImprimirTotalQuebra(const std::string& titulo, bool quebraPagina,
                                                   const rtl::TkDoubleArray& totais) {
  auto& p = GetParams();
  p.SetValues("R0", Recuo() + "Total " + titulo);
  p.SetValues("R4", "");
  for (size_t i = 0; i < 14; ++i) p.SetValues("R" + std::to_string(5 + i), Fmt(totais[i]));
  p.SetValues("R19", Fmt(totais[6] + totais[14]));
  if (!Rep()->CSLCanPrintSection(15)) {
    RepEndOfPage(true);
    // The headings are printed again through the engine, so a total carried over to a new page
    // still stands under its group.
    FQuebra->PrintCabecalho();
  }
  if (Rep()->CSLCanPrintSection(15)) RepPrintSection(15);
  // The page end takes the place of the separator, which is printed only when the next group
  // follows on the same page.
  if (quebraPagina)
    RepEndOfPage(true);
  else
    ImprimirSecaoSeparadora();
}

void TkrolORCalculoRateioFunc::ImprimirSecaoSeparadora() {
  if (Rep()->CSLCanPrintSection(9)) RepPrintSection(9);
}

void TkrolORCalculoRateioFunc::ImprimirInterno() {
  LerParametros();
  CriarTabelaDados();
  Rep()->MsgConfigurar("Mensagem");
  // The host gives the period's contracts; the rows, one per contract and
  // unit, are put together here in place of them. A unit selection selects
  // the shares the units come from.
  const bool selecaoUnidade = !FOutraEmpresa.empty() || !FCentroCusto.empty() ||
                              !rtl::Trim(GetParams().GetValues("pCodigoProfTipoAula")).empty();
  Rep()->AnexarDataSet(0, Rateio::LinhasDoPeriodo(*DataSetPrincipal(), *Kutildb::CDS(Rep()->GetQueries(1).GetDataQuery()),
                                                  FCodigoPerCalculo, selecaoUnidade));
  // Fetched only after the rows have been attached, so that the check below and MontarDados work
  // on the rows per contract and unit.
  auto* ds = DataSetPrincipal();
  ds->First();
  // A blocked payroll ends the report before anything is printed. The table is released by hand
  // here because the cleanup object does not exist yet; FQuebra has not been created at this
  // point. Without rows the check is skipped.
  if (!ds->IsEmpty() && EventosCalculo::BloquearFolhaDissidio(*ds, *Rep())) {
    FMapDados.reset();
    FcdsDados.reset();
    return;
  }
  // Releases the objects on every way out, exceptions included. The order matters: the break
  // engine was given fields of the table, and the map points to them too, so the data set goes
  // last.
  struct TLimpeza {
    ~TLimpeza() {
      r.FQuebra.reset();
      r.FMapDados.reset();
      r.FcdsDados.reset();
    }
    TkrolORCalculoRateioFunc& r;
  } limpeza{*this};
  MontarDados();
  ConfigurarQuebras();
  // Rows come in the order set by ConfigurarQuebras. The detail must be printed between the two
  // engine calls, which frame each row so that headings and totals can be printed around it
  // through the callbacks.
  for (FcdsDados->First(); !FcdsDados->Eof(); FcdsDados->Next()) {
    FQuebra->IniciarBloco();
    ImprimirDetalhe();
    FQuebra->FinalizarBloco();
  }
}

}  // namespace KrolORCalculoRateioFunc001
