// Leave and absence counts of an acquisition period and its days of right
// (rules in Krolsfuncoes_u.h).
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <string>
#include <utility>

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Krolsfuncoes_u {

namespace {
int DiaSerial(rtl::TDateTime d) { return static_cast<int>(std::floor(d.Val)); }

// A span as DiasAfastamento counts it, in day serials.
struct TSpan {
  bool SemFim = false;
  int De = 0, Ate = 0;
  // The last date the leaves' and the absences' rows may start on.
  rtl::TDateTime Limite = 0;
};

TSpan Span(rtl::TDateTime inicio, rtl::TDateTime fim) {
  TSpan s;
  s.SemFim = DiaSerial(fim) == 0;
  s.De = DiaSerial(inicio);
  // An open span ends today for the leaves that have no end of their own.
  s.Ate = s.SemFim ? DiaSerial(rtl::Date()) : DiaSerial(fim);
  s.Limite = s.SemFim ? rtl::TDateTime(2958465) : rtl::DateOf(fim);
  return s;
}

// One leave overlapping the span (started by its end, not ended before its
// start) added to the leave days and, of the military service, to those.
void SomarLicenca(const TSpan& s, int afastamento, const int* termino, bool militar, double& diasAfastamento,
                  double& diasServMilitar) {
  const int a = std::max(s.De, afastamento);
  int b = termino ? *termino : s.Ate;
  if (!s.SemFim) b = std::min(b, s.Ate);
  const int dias = std::max(0, b - a + 1);
  diasAfastamento += dias;
  if (militar) diasServMilitar += dias;
}

// One calculated event of a monthly period of the span added to the
// absence days when its structure is an absence's.
void SomarFalta(int codigoEmpresa, int codigoFuncContr, std::string_view estrutura, double referencia,
                std::string_view tipoRefer, rtl::TDateTime compet, double& diasFaltas) {
  if (!EstruturaDeFalta(estrutura)) return;
  if (rtl::Trim(tipoRefer) == "2")
    diasFaltas += Kutil::Dividir(referencia, PegarCargaHoraDiaria(codigoEmpresa, codigoFuncContr, compet));
  else
    diasFaltas += referencia;
}

// The events of the absence structures among codes (written in: integers,
// one prepared text a run), for the statements below.
std::string EventosEm(const std::vector<int>& codigos) {
  std::string lista;
  for (const int codigo : codigos) lista += (lista.empty() ? "" : ", ") + std::to_string(codigo);
  return " AND C.CODIGOEVENTO IN (" + lista + ")";
}

// The absence days of the contract's monthly calculations whose competence
// falls in the span, read for this span.
double FaltasDoSpan(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime inicio, const TSpan& s,
                    const std::vector<int>* eventosFalta) {
  // No absence event in the catalogue: nothing to count.
  if (eventosFalta && eventosFalta->empty()) return 0;
  // Only the absence structures leave the engine: a period's calculations
  // hold dozens of other events each, and fetching them cost more than the
  // search. EstruturaDeFalta stays the rule; the prefix only narrows.
  // With the events' codes the calculations are probed by their full key.
  std::string sql =
      "SELECT C.REFEREVENTO, E.CODIGOESTRUT, E.REFEREVENTO AS TIPOREFER, P.COMPET FROM CALCULOEVENTO C JOIN "
      "PERIODOCALCULO P ON P.CODIGOEMPRESA = C.CODIGOEMPRESA AND P.CODIGOPERCALCULO = C.CODIGOPERCALCULO JOIN "
      "EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO WHERE C.CODIGOEMPRESA = :pCodigoEmpresa AND C.CODIGOFUNCCONTR = "
      ":pCodigoFuncContr AND P.CODIGOTIPOCALC = 1 AND P.COMPET BETWEEN :pInicio AND :pFim AND E.CODIGOESTRUT "
      "STARTING WITH :pEstrutura";
  if (eventosFalta) sql += EventosEm(*eventosFalta);
  auto faltas = Kutildb::ExecutarSQL(
      sql, rtl::VarArrayOf({codigoEmpresa, codigoFuncContr, rtl::Variant(rtl::DateOf(inicio)), rtl::Variant(s.Limite),
                            std::string(kPrefixoEstruturaFalta)}));
  double dias = 0;
  for (faltas->First(); !faltas->Eof(); faltas->Next())
    SomarFalta(codigoEmpresa, codigoFuncContr, faltas->Fields(1).AsString(), faltas->Fields(0).AsFloat(),
               faltas->Fields(2).AsString(), faltas->Fields(3).AsDateTime(), dias);
  return dias;
}
}  // namespace

void DiasAfastamento(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime inicio, rtl::TDateTime fim, bool,
                     rtl::TDateTime, double& diasAfastamento, double& diasServMilitar, double& reservado3,
                     double& reservado4, double& diasFaltas, const std::vector<int>* eventosFalta) {
  diasAfastamento = diasServMilitar = reservado3 = reservado4 = diasFaltas = 0;
  const TSpan s = Span(inicio, fim);
  auto licencas = Kutildb::ExecutarSQL(
      "SELECT A.DATAAFAST, A.DATATERMINO, COALESCE(S.SERVMILITAR, 0) FROM AFASTAMENTO A LEFT JOIN SITUACAO S ON "
      "S.CODIGOSIT = A.CODIGOSIT WHERE A.CODIGOEMPRESA = :pCodigoEmpresa AND A.CODIGOFUNCCONTR = "
      ":pCodigoFuncContr AND A.DATAAFAST <= :pFim AND (A.DATATERMINO IS NULL OR A.DATATERMINO >= :pInicio) ORDER BY "
      "A.DATAAFAST",
      rtl::VarArrayOf({codigoEmpresa, codigoFuncContr, rtl::Variant(s.Limite), rtl::Variant(rtl::DateOf(inicio))}));
  for (licencas->First(); !licencas->Eof(); licencas->Next()) {
    const int termino = licencas->Fields(1).IsNull() ? 0 : DiaSerial(licencas->Fields(1).AsDateTime());
    SomarLicenca(s, DiaSerial(licencas->Fields(0).AsDateTime()), licencas->Fields(1).IsNull() ? nullptr : &termino,
                 licencas->Fields(2).AsInteger() == 1, diasAfastamento, diasServMilitar);
  }
  diasFaltas = FaltasDoSpan(codigoEmpresa, codigoFuncContr, inicio, s, eventosFalta);
}

namespace {
// Whether the database holds the calculated events' index by company, period
// and event (databases made before it do not).
bool IndiceDoEvento() {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT COUNT(*) AS N FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'CALCULOEVENTO' AND RDB$INDEX_NAME = "
      "'CALCULOEVENTO_EVENTO' AND COALESCE(RDB$INDEX_INACTIVE, 0) = 0");
  return ds->FieldByName("N").AsInteger() > 0;
}
}  // namespace

TAfastamentosPeriodos::TAfastamentosPeriodos(std::vector<int> eventosFalta) : FEventosFalta(std::move(eventosFalta)) {}

void TAfastamentosPeriodos::Ler(int codigoEmpresa) {
  FEmpresa = codigoEmpresa;
  FLicencas.clear();
  FPeriodos.clear();
  auto licencas = Kutildb::ExecutarSQL(
      "SELECT A.CODIGOFUNCCONTR, A.DATAAFAST, A.DATATERMINO, COALESCE(S.SERVMILITAR, 0) FROM AFASTAMENTO A LEFT "
      "JOIN SITUACAO S ON S.CODIGOSIT = A.CODIGOSIT WHERE A.CODIGOEMPRESA = :pCodigoEmpresa ORDER BY "
      "A.CODIGOFUNCCONTR, A.DATAAFAST",
      rtl::VarArrayOf({codigoEmpresa}));
  for (licencas->First(); !licencas->Eof(); licencas->Next()) {
    const bool aberta = licencas->Fields(2).IsNull();
    FLicencas[licencas->Fields(0).AsInteger()].push_back(
        {DiaSerial(licencas->Fields(1).AsDateTime()), aberta ? 0 : DiaSerial(licencas->Fields(2).AsDateTime()), aberta,
         licencas->Fields(3).AsInteger() == 1});
  }
  auto periodos = Kutildb::ExecutarSQL(
      "SELECT CODIGOFUNCCONTR, DATAINICIAL, DATAFINAL FROM PERIODOAQUIS WHERE CODIGOEMPRESA = :pCodigoEmpresa AND "
      "SITPERIODO = 1",
      rtl::VarArrayOf({codigoEmpresa}));
  for (periodos->First(); !periodos->Eof(); periodos->Next())
    FPeriodos[{periodos->Fields(0).AsInteger(), DiaSerial(periodos->Fields(1).AsDateTime())}].Fim =
        DiaSerial(periodos->Fields(2).AsDateTime());
  if (FEventosFalta.empty()) return;
  // With the index by company, period and event, each monthly calculation's
  // absence rows are read by it and their open period found by the
  // contract's key ("+ 0" keeps that order); without it, the open periods'
  // calculations are each probed by their key, the outer joins keeping the
  // periods ahead of the events. Either way each open period's rows come in
  // the order its own statement reads them: calculation periods as stored,
  // then their events in the order they are stored.
  const std::string sql =
      IndiceDoEvento()
          ? "SELECT PA.CODIGOFUNCCONTR, PA.DATAINICIAL, C.REFEREVENTO, E.CODIGOESTRUT, E.REFEREVENTO AS TIPOREFER, "
            "P.COMPET FROM PERIODOCALCULO P JOIN CALCULOEVENTO C ON C.CODIGOEMPRESA = P.CODIGOEMPRESA AND "
            "C.CODIGOPERCALCULO = P.CODIGOPERCALCULO" +
                EventosEm(FEventosFalta) +
                " JOIN PERIODOAQUIS PA ON PA.CODIGOEMPRESA = C.CODIGOEMPRESA + 0 AND PA.CODIGOFUNCCONTR = "
                "C.CODIGOFUNCCONTR + 0 AND PA.SITPERIODO = 1 AND P.COMPET BETWEEN PA.DATAINICIAL AND PA.DATAFINAL "
                "JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO WHERE P.CODIGOEMPRESA = :pCodigoEmpresa AND "
                "P.CODIGOTIPOCALC = 1 AND E.CODIGOESTRUT STARTING WITH :pEstrutura"
          : "SELECT PA.CODIGOFUNCCONTR, PA.DATAINICIAL, C.REFEREVENTO, E.CODIGOESTRUT, E.REFEREVENTO AS TIPOREFER, "
            "P.COMPET FROM PERIODOAQUIS PA JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = PA.CODIGOEMPRESA AND "
            "P.CODIGOTIPOCALC = 1 AND P.COMPET BETWEEN PA.DATAINICIAL AND PA.DATAFINAL LEFT JOIN CALCULOEVENTO C ON "
            "C.CODIGOEMPRESA = P.CODIGOEMPRESA AND C.CODIGOPERCALCULO = P.CODIGOPERCALCULO AND C.CODIGOFUNCCONTR = "
            "PA.CODIGOFUNCCONTR" +
                EventosEm(FEventosFalta) +
                " LEFT JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO WHERE PA.CODIGOEMPRESA = :pCodigoEmpresa AND "
                "PA.SITPERIODO = 1 AND C.CODIGOEVENTO IS NOT NULL AND E.CODIGOESTRUT STARTING WITH :pEstrutura";
  auto faltas = Kutildb::ExecutarSQL(sql, rtl::VarArrayOf({codigoEmpresa, std::string(kPrefixoEstruturaFalta)}));
  for (faltas->First(); !faltas->Eof(); faltas->Next())
    FPeriodos[{faltas->Fields(0).AsInteger(), DiaSerial(faltas->Fields(1).AsDateTime())}].Faltas.push_back(
        {faltas->Fields(2).AsFloat(), faltas->Fields(3).AsString(), faltas->Fields(4).AsString(),
         faltas->Fields(5).AsDateTime()});
}

void TAfastamentosPeriodos::Dias(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime inicio, rtl::TDateTime fim,
                                 double& diasAfastamento, double& diasServMilitar, double& diasFaltas) {
  if (!FLido || FEmpresa != codigoEmpresa) {
    Ler(codigoEmpresa);
    FLido = true;
  }
  diasAfastamento = diasServMilitar = diasFaltas = 0;
  const TSpan s = Span(inicio, fim);
  // The dates the statements compare with (DATE columns against whole days).
  const int de = DiaSerial(rtl::DateOf(inicio)), limite = DiaSerial(s.Limite);
  if (const auto it = FLicencas.find(codigoFuncContr); it != FLicencas.end())
    for (const TLicenca& l : it->second)
      if (l.Inicio <= limite && (l.Aberta || l.Termino >= de))
        SomarLicenca(s, l.Inicio, l.Aberta ? nullptr : &l.Termino, l.Militar, diasAfastamento, diasServMilitar);
  const auto p = FPeriodos.find({codigoFuncContr, de});
  if (s.SemFim || p == FPeriodos.end() || limite > p->second.Fim) {
    // Not an open period counted from its start within its dates.
    diasFaltas = FaltasDoSpan(codigoEmpresa, codigoFuncContr, inicio, s, &FEventosFalta);
    return;
  }
  for (const TFalta& f : p->second.Faltas)
    if (DiaSerial(f.Compet) <= limite)
      SomarFalta(codigoEmpresa, codigoFuncContr, f.Estrutura, f.Referencia, f.TipoRefer, f.Compet, diasFaltas);
}

std::vector<int> EventosDeFalta() {
  auto eventos = Kutildb::ExecutarSQL(
      "SELECT CODIGOEVENTO, CODIGOESTRUT FROM EVENTO WHERE CODIGOESTRUT STARTING WITH :pEstrutura ORDER BY "
      "CODIGOEVENTO",
      rtl::VarArrayOf({std::string(kPrefixoEstruturaFalta)}));
  std::vector<int> codigos;
  for (eventos->First(); !eventos->Eof(); eventos->Next())
    if (EstruturaDeFalta(eventos->Fields(1).AsString())) codigos.push_back(eventos->Fields(0).AsInteger());
  return codigos;
}

void DiasDirFerias(int, int, double faltas, rtl::TDateTime, double& diasDireito, int& divisor, int& multiplicador) {
  divisor = 30;
  diasDireito = faltas > 32 ? 0.0 : 2.5;
  if (faltas <= 5)
    multiplicador = 30;
  else if (faltas <= 14)
    multiplicador = 24;
  else if (faltas <= 23)
    multiplicador = 18;
  else if (faltas <= 32)
    multiplicador = 12;
  else
    multiplicador = 0;
}

namespace {

// The named columns of ds's current row whose values lie outside 0..maximo,
// each as "<nome> (<COLUNA>) <valor>"; empty when all fit (a null fits).
std::string DiasForaDaFaixa(Db::TkClientDataSet& ds, std::initializer_list<std::pair<const char*, const char*>> colunas,
                            int maximo) {
  std::string fora;
  for (const auto& [coluna, nome] : colunas) {
    const auto& campo = ds.FieldByName(coluna);
    if (campo.IsNull()) continue;
    const double dias = campo.AsFloat();
    if (dias >= 0 && dias <= maximo) continue;
    fora += std::string(fora.empty() ? "" : ", ") + nome + " (" + coluna + ") " + campo.AsString();
  }
  return fora;
}

std::string ContratoDe(Db::TkClientDataSet& ds) {
  return "Empresa " + ds.FieldByName("CODIGOEMPRESA").AsString() + ", contrato " +
         ds.FieldByName("CODIGOFUNCCONTR").AsString() + ": ";
}

std::string Data(Db::TkClientDataSet& ds, const char* coluna) {
  return rtl::FormatDateTime("dd/mm/yyyy", ds.FieldByName(coluna).AsDateTime());
}

}  // namespace

void VerificarDiasRecibo(Db::TkClientDataSet& ds) {
  const std::string fora =
      DiasForaDaFaixa(ds, {{"DIASFERIAS", "dias de férias"}, {"DIASABONO", "dias de abono"}}, kDiasMaximosRecibo);
  if (fora.empty()) return;
  throw rtl::Exception(ContratoDe(ds) + "os dias do recibo de férias de " + Data(ds, "DATAINICIALFERIAS") +
                       " não cabem nos 0 a " + std::to_string(kDiasMaximosRecibo) +
                       " dias de um período aquisitivo: " + fora + ".");
}

void VerificarDiasPeriodo(Db::TkClientDataSet& ds) {
  const std::string fora =
      DiasForaDaFaixa(ds, {{"DIASFALTAS", "faltas"}, {"DIASAFAST", "dias de afastamento"}}, kDiasMaximosPeriodo);
  if (fora.empty()) return;
  throw rtl::Exception(ContratoDe(ds) + "os dias do período aquisitivo de " + Data(ds, "DATAINICIAL") + " a " +
                       Data(ds, "DATAFINAL") + " não cabem nos 0 a " + std::to_string(kDiasMaximosPeriodo) +
                       " dias de um período: " + fora + ".");
}

std::string DiasReciboCabem() {
  const std::string faixa = " BETWEEN 0 AND " + std::to_string(kDiasMaximosRecibo);
  return "DIASFERIAS" + faixa + " AND DIASABONO" + faixa;
}

Db::TkClientDataSet* ListarFerias(int codigoEmpresa, int codigoFuncContr, bool ultimosDois) {
  // The list of the previous call; the one returned below lives until the
  // next call or the unloading of the library.
  static Kutildb::TDataSetPtr lista;
  lista.reset();
  std::string sql =
      "SELECT PA.DATAINICIAL AS DataInicial, PA.DATAFINAL AS DataFinal, RF.DATAINICIALFERIAS AS DataInicialFerias, "
      "RF.DATAFINALFERIAS AS DataFinalFerias, RF.DIASFERIAS AS DiasFerias, RF.DIASABONO AS DiasAbono, "
      "RF.TIPORECIBO AS TipoFerias, PA.DIASFALTAS AS DiasFaltas, PA.DIASAFAST AS DiasAfast, PA.DIASLICREM AS "
      "DiasLicRem, PA.DIASLICMATERN AS DiasLicMatern, PA.DIASSERVMILIT AS DiasServMilit "
      "FROM PERIODOAQUIS PA LEFT JOIN RECIBOFERIAS RF ON RF.CODIGOEMPRESA = PA.CODIGOEMPRESA AND "
      "RF.CODIGOFUNCCONTR = PA.CODIGOFUNCCONTR AND RF.DATAINICIAL = PA.DATAINICIAL "
      "WHERE PA.CODIGOEMPRESA = :pCodigoEmpresa AND PA.CODIGOFUNCCONTR = :pCodigoFuncContr";
  if (ultimosDois)
    sql +=
        " AND (SELECT COUNT(*) FROM PERIODOAQUIS X WHERE X.CODIGOEMPRESA = PA.CODIGOEMPRESA AND X.CODIGOFUNCCONTR = "
        "PA.CODIGOFUNCCONTR AND X.DATAINICIAL > PA.DATAINICIAL) < 2";
  sql += " ORDER BY PA.DATAINICIAL, RF.DATAINICIALFERIAS, RF.SEQRECIBOFERIAS";
  lista = Kutildb::ExecutarSQL(sql, rtl::VarArrayOf({codigoEmpresa, codigoFuncContr}));
  lista->First();
  return lista.get();
}

}  // namespace Krolsfuncoes_u
