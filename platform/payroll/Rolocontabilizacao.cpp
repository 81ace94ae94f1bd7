/*
 * Turns the calculated events of a payroll period, and on request payments to third parties, into
 * accounting entries. Executar first turns the selections into SQL conditions, then looks up the
 * company's rule group, which ties events and payments to their accounts. One query or two follow,
 * and a shared lambda makes an entry with a composed key from each row it keeps. Selections and
 * switches held as members are read during the call, so they must be set before it.
 */
#include "payroll/Rolocontabilizacao.h"

#include <algorithm>

#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

namespace Rolocontabilizacao {

namespace {

// Any other grouping level makes Executar throw before it builds a filter or runs a query.
constexpr int kNivelChaveCompleta = 3;

// One row per calculated event (with its rule) of the period; the unit
// codes are those in force at the end of the period. REGISTRO is the event's
// record number in the table: the record key's bytes reversed (it is stored
// lowest byte first), so that its text sorts as the number.
constexpr const char* kSQLEventos =
    "SELECT X.* FROM (SELECT CE.CODIGOEMPRESA, CE.CODIGOFUNCCONTR, CE.VALOREVENTO VALOR, EV.DESCREVENTO COMPL, "
    "R.CONTADEBITO, R.CONTACREDITO, R.CODIGOHISTORICO, R.CODIGOLCTO, "
    "COALESCE(TF.CODIGOTABCTB, R.CODIGOTABCTB) CODIGOTABCTB, "
    "(SELECT FIRST 1 FL.CODIGOESTAB FROM FUNCLOCAL FL WHERE FL.CODIGOEMPRESA = CE.CODIGOEMPRESA "
    "AND FL.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR AND FL.DATATRANSF <= P.DATAFINALFOLHA "
    "ORDER BY FL.DATATRANSF DESC) CODIGOESTAB, "
    "COALESCE((SELECT FIRST 1 LC.CODIGOLOCALCTB FROM FUNCLOCALCTB LC WHERE LC.CODIGOEMPRESA = CE.CODIGOEMPRESA "
    "AND LC.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR AND LC.DATAOPCAO <= P.DATAFINALFOLHA "
    "ORDER BY LC.DATAOPCAO DESC), 0) CODIGOLOCALCTB, "
    "COALESCE((SELECT FIRST 1 FR.CODIGOOUTEMP FROM FUNCRATEIO FR WHERE FR.CODIGOEMPRESA = CE.CODIGOEMPRESA "
    "AND FR.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR AND FR.DATAINICIAL <= P.DATAFINALFOLHA "
    "ORDER BY FR.DATAINICIAL DESC), 0) CODIGOOUTEMP, CE.CODIGOPERCALCULO, REVERSE(CE.RDB$DB_KEY) REGISTRO "
    "FROM CALCULOEVENTO CE "
    "JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = CE.CODIGOEMPRESA AND P.CODIGOPERCALCULO = CE.CODIGOPERCALCULO "
    "JOIN EVENTO EV ON EV.CODIGOEVENTO = CE.CODIGOEVENTO "
    "JOIN REGRACONTABIL R ON R.CODIGOGRUPOTABELACONTABIL = :pGrupo AND R.ORIGEM = 1 "
    "AND R.CODIGOEVENTO = CE.CODIGOEVENTO "
    "LEFT JOIN TABCTBFUNC TF ON TF.CODIGOEMPRESA = CE.CODIGOEMPRESA AND TF.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR "
    "WHERE CE.CODIGOEMPRESA = :pCodigoEmpresa AND CE.CODIGOPERCALCULO = :pCodigoPerCalculo) X WHERE 1 = 1";

// One row per payment and matching rule; the inner joins leave out payments whose COMPET is not
// the period's or whose group has no rule of origin 2. The accounting table comes from the third
// party first, then from the other company, then from the rule. The outer SELECT lets filters name
// computed columns through X, and WHERE 1 = 1 lets each be appended with its own AND.
constexpr const char* kSQLPagamentos =
    "SELECT X.* FROM (SELECT TP.CODIGOEMPRESA, TP.CODIGOTERC, TP.VALORPGTO VALOR, R.CONTADEBITO, R.CONTACREDITO, "
    "R.CODIGOHISTORICO, R.CODIGOLCTO, COALESCE(TT.CODIGOTABCTB, TOE.CODIGOTABCTB, R.CODIGOTABCTB) CODIGOTABCTB, "
    "TP.CODIGOESTAB, COALESCE(TP.CODIGOLOCALCTB, 0) CODIGOLOCALCTB, COALESCE(TP.CODIGOOUTEMP, 0) CODIGOOUTEMP, "
    "TP.COMPET, TP.SEQ FROM TERCEIROPGTO TP "
    "JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = TP.CODIGOEMPRESA AND P.CODIGOPERCALCULO = :pCodigoPerCalculo "
    "AND P.COMPET = TP.COMPET "
    "JOIN REGRACONTABIL R ON R.CODIGOGRUPOTABELACONTABIL = :pGrupo AND R.ORIGEM = 2 AND R.CODIGOEVENTO = 0 "
    "LEFT JOIN TABCTBTERC TT ON TT.CODIGOEMPRESA = TP.CODIGOEMPRESA AND TT.CODIGOTERC = TP.CODIGOTERC "
    "LEFT JOIN TABCTBOUTRAEMP TOE ON TOE.CODIGOEMPRESA = TP.CODIGOEMPRESA AND TOE.CODIGOOUTEMP = TP.CODIGOOUTEMP "
    "WHERE TP.CODIGOEMPRESA = :pCodigoEmpresa) X WHERE 1 = 1";

// Callers append the result straight after a complete condition, so a non-empty one has to open
// with its own AND. An empty result means no restriction.
std::string Filtro(const char* coluna, const std::string& selecao) {
  return Kutilinclusao::FilterInterval(coluna, rtl::Trim(selecao), 1, true);
}

// A code of 0, which the queries give for a missing location or other company, leaves no part in
// the key. Numbers are not padded: "L" with 12 gives "L12".
void Tag(std::string& chave, const char* tag, int codigo) {
  if (codigo > 0) chave += tag + std::to_string(codigo);
}

}  // namespace

// The caller owns the returned list. Null means there is nothing to post, either because the
// company has no rule group or because no row gave an entry; an empty list is never returned.
std::unique_ptr<TContabiliza> TrolOContabilizacao::Executar(
    const std::string& empresas, const std::string& estabs, const std::string& funcs, int /*codigoLote*/,
    int codigoEmpresa, int codigoPerCalculo, int /*tipoCalc*/, rtl::TDateTime /*dataEmissao*/,
    const std::string& /*documento*/, int nivelAgrupamento, int /*loteContabil*/, const std::string& /*arquivo*/,
    int /*sequencia*/, const void* /*progresso*/, bool agruparPorFuncionario, bool somenteComValor,
    int /*casasDecimais*/, TkOrigemContabilizacao /*origem*/, bool ordenar, bool /*simular*/) {
  if (nivelAgrupamento != kNivelChaveCompleta) {
    throw rtl::Exception("Nível de agrupamento da contabilização não suportado: " +
                         std::to_string(nivelAgrupamento));
  }
  // Every selection is checked before anything runs.
  const std::string filtroEmpresas = Filtro("X.CODIGOEMPRESA", empresas);
  std::string filtroEventos = filtroEmpresas + Filtro("X.CODIGOESTAB", estabs) +
                              Filtro("X.CODIGOFUNCCONTR", funcs) + Filtro("X.CODIGOOUTEMP", OutrasEmpresas) +
                              Filtro("X.CODIGOLOCALCTB", LocaisContabeis);
  // The event query has no cost centre column, so this selection goes through EXISTS on
  // CALCULORATEIO. An event stays if its employee has at least one matching row in the same
  // period. A plain join would repeat the event for each matching row and multiply its value.
  const std::string filtroCentro = Filtro("CR.CODIGOCENTROCUSTO", CentrosCusto);
  if (!filtroCentro.empty()) {
    filtroEventos += " AND EXISTS (SELECT 1 FROM CALCULORATEIO CR WHERE CR.CODIGOEMPRESA = X.CODIGOEMPRESA "
                     "AND CR.CODIGOPERCALCULO = X.CODIGOPERCALCULO AND CR.CODIGOFUNCCONTR = X.CODIGOFUNCCONTR" +
                     filtroCentro + ")";
  }
  // Payments share only the company and establishment selections with the events; the employee
  // selection does not touch them, and the others come from the payment members.
  const std::string filtroPagamentos = filtroEmpresas + Filtro("X.CODIGOESTAB", estabs) +
                                       Filtro("X.CODIGOTERC", TerceiroPgto) +
                                       Filtro("X.CODIGOOUTEMP", OutraEmpresaPgto) +
                                       Filtro("X.CODIGOLOCALCTB", LocalContabPgto);
  (void)Filtro("X.CODIGOCENTROCUSTO", CentroCustoPgto);

  const rtl::Variant grupo = Kutildb::kDMSQLDataSet().PegarValorCampo(
      "EMPRESA", "CODIGOGRUPOTABELACONTABIL", "CODIGOEMPRESA = :pCodigoEmpresa",
      Kutildb::TValoresNomeados{{"pCodigoEmpresa", codigoEmpresa}});
  // No rule can match a missing group, since SQL equality with NULL is never true, so the queries
  // would return nothing.
  if (grupo.IsClear() || grupo.IsNull()) return nullptr;
  // Both queries use exactly these three parameter names, so one set of values serves them.
  const Kutildb::TValoresNomeados valores{
      {"pGrupo", grupo}, {"pCodigoEmpresa", codigoEmpresa}, {"pCodigoPerCalculo", codigoPerCalculo}};

  auto lista = std::make_unique<TContabiliza>();
  // Serves both queries, so each must return every column read here under the same name. Only the
  // start of the key and the complement differ and come from the caller.
  const auto adicionar = [&](Db::TkClientDataSet& ds, const std::string& chaveTitular, const std::string& complemento) {
    const double valor = ds.FieldByName("VALOR").AsFloat();
    // The test is for exactly zero: negative values stay, and without somenteComValor zero rows
    // become entries too.
    if (somenteComValor && valor == 0) return;
    TLctCtb l;
    // The order of the parts is fixed, as entries are sorted on this text. Employee 12 at location
    // 3, establishment 1, company 5 and table 7 gives "F12L3FL1E5C7"; with location 0 it gives
    // "F12FL1E5C7".
    l.Chave = chaveTitular;
    Tag(l.Chave, "L", ds.FieldByName("CODIGOLOCALCTB").AsInteger());
    Tag(l.Chave, "FL", ds.FieldByName("CODIGOESTAB").AsInteger());
    if (ListarOutrasEmpresas) Tag(l.Chave, "O", ds.FieldByName("CODIGOOUTEMP").AsInteger());
    Tag(l.Chave, "E", ds.FieldByName("CODIGOEMPRESA").AsInteger());
    Tag(l.Chave, "C", ds.FieldByName("CODIGOTABCTB").AsInteger());
    l.ContaDebito = ds.FieldByName("CONTADEBITO").AsLargeInt();
    l.ContaCredito = ds.FieldByName("CONTACREDITO").AsLargeInt();
    l.Valor = valor;
    l.Historico = ds.FieldByName("CODIGOHISTORICO").AsInteger();
    l.Complemento = complemento;
    l.Codigo = ds.FieldByName("CODIGOLCTO").AsInteger();
    lista->Add(std::move(l));
  };

  // The filters must come before ORDER BY, as they extend the open WHERE clause. The order by
  // record number fixes the sequence of the entries when no sorting is asked for.
  auto eventos = Kutildb::ExecutarSQL(std::string(kSQLEventos) + filtroEventos + " ORDER BY X.REGISTRO", valores);
  for (eventos->First(); !eventos->Eof(); eventos->Next()) {
    std::string titular;
    // Without this part, events of different employees with the same remaining codes get the same
    // key.
    if (agruparPorFuncionario) Tag(titular, "F", eventos->FieldByName("CODIGOFUNCCONTR").AsInteger());
    adicionar(*eventos, titular, eventos->FieldByName("COMPL").AsString());
  }
  if (ListarTerceiros) {
    auto pagamentos = Kutildb::ExecutarSQL(std::string(kSQLPagamentos) + filtroPagamentos, valores);
    for (pagamentos->First(); !pagamentos->Eof(); pagamentos->Next()) {
      std::string titular;
      // The third party's code goes into the key whatever agruparPorFuncionario says. These
      // entries follow all the events until a sort mixes them.
      Tag(titular, "T", pagamentos->FieldByName("CODIGOTERC").AsInteger());
      adicionar(*pagamentos, titular, "Pagamento a terceiro");
    }
  }
  if (lista->Count() == 0) return nullptr;
  if (ordenar) {
    // A stable sort keeps entries with equal keys in the order they were added. Keys compare as
    // text, so "F10" comes before "F2".
    std::stable_sort(lista->Lista().begin(), lista->Lista().end(),
                     [](const TLctCtb& a, const TLctCtb& b) { return a.Chave < b.Chave; });
  }
  return lista;
}

}  // namespace Rolocontabilizacao
