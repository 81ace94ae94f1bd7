// Leave and absence counts of an acquisition period and its days of right
// (rules in Krolsfuncoes_u.h).
#include <algorithm>
#include <cmath>
#include <initializer_list>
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
}  // namespace

void DiasAfastamento(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime inicio, rtl::TDateTime fim, bool,
                     rtl::TDateTime, double& diasAfastamento, double& diasServMilitar, double& reservado3,
                     double& reservado4, double& diasFaltas, const std::vector<int>* eventosFalta) {
  diasAfastamento = diasServMilitar = reservado3 = reservado4 = diasFaltas = 0;
  const bool semFim = DiaSerial(fim) == 0;
  const int de = DiaSerial(inicio);
  // An open span ends today for the leaves that have no end of their own.
  const int ate = semFim ? DiaSerial(rtl::Date()) : DiaSerial(fim);
  const rtl::TDateTime limite = semFim ? rtl::TDateTime(2958465) : rtl::DateOf(fim);

  auto licencas = Kutildb::ExecutarSQL(
      "SELECT A.DATAAFAST, A.DATATERMINO, COALESCE(S.SERVMILITAR, 0) FROM AFASTAMENTO A LEFT JOIN SITUACAO S ON "
      "S.CODIGOSIT = A.CODIGOSIT WHERE A.CODIGOEMPRESA = :pCodigoEmpresa AND A.CODIGOFUNCCONTR = "
      ":pCodigoFuncContr AND A.DATAAFAST <= :pFim AND (A.DATATERMINO IS NULL OR A.DATATERMINO >= :pInicio) ORDER BY "
      "A.DATAAFAST",
      rtl::VarArrayOf({codigoEmpresa, codigoFuncContr, rtl::Variant(limite), rtl::Variant(rtl::DateOf(inicio))}));
  for (licencas->First(); !licencas->Eof(); licencas->Next()) {
    const int a = std::max(de, DiaSerial(licencas->Fields(0).AsDateTime()));
    int b = licencas->Fields(1).IsNull() ? ate : DiaSerial(licencas->Fields(1).AsDateTime());
    if (!semFim) b = std::min(b, ate);
    const int dias = std::max(0, b - a + 1);
    diasAfastamento += dias;
    if (licencas->Fields(2).AsInteger() == 1) diasServMilitar += dias;
  }

  // No absence event in the catalogue: nothing to count.
  if (eventosFalta && eventosFalta->empty()) return;
  // Only the absence structures leave the engine: a period's calculations
  // hold dozens of other events each, and fetching them cost more than the
  // search. EstruturaDeFalta below stays the rule; the prefix only narrows.
  // With the events' codes the calculations are probed by their full key.
  std::string sql =
      "SELECT C.REFEREVENTO, E.CODIGOESTRUT, E.REFEREVENTO AS TIPOREFER, P.COMPET FROM CALCULOEVENTO C JOIN "
      "PERIODOCALCULO P ON P.CODIGOEMPRESA = C.CODIGOEMPRESA AND P.CODIGOPERCALCULO = C.CODIGOPERCALCULO JOIN "
      "EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO WHERE C.CODIGOEMPRESA = :pCodigoEmpresa AND C.CODIGOFUNCCONTR = "
      ":pCodigoFuncContr AND P.CODIGOTIPOCALC = 1 AND P.COMPET BETWEEN :pInicio AND :pFim AND E.CODIGOESTRUT "
      "STARTING WITH :pEstrutura";
  if (eventosFalta) {
    std::string codigos;
    for (const int codigo : *eventosFalta) codigos += (codigos.empty() ? "" : ", ") + std::to_string(codigo);
    sql += " AND C.CODIGOEVENTO IN (" + codigos + ")";
  }
  auto faltas = Kutildb::ExecutarSQL(
      sql, rtl::VarArrayOf({codigoEmpresa, codigoFuncContr, rtl::Variant(rtl::DateOf(inicio)), rtl::Variant(limite),
                            std::string(kPrefixoEstruturaFalta)}));
  for (faltas->First(); !faltas->Eof(); faltas->Next()) {
    if (!EstruturaDeFalta(faltas->Fields(1).AsString())) continue;
    const double referencia = faltas->Fields(0).AsFloat();
    if (rtl::Trim(faltas->Fields(2).AsString()) == "2")
      diasFaltas += Kutil::Dividir(
          referencia, PegarCargaHoraDiaria(codigoEmpresa, codigoFuncContr, faltas->Fields(3).AsDateTime()));
    else
      diasFaltas += referencia;
  }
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
