/*
 * Turns hour references held in minutes into day text and reads the company data such a conversion
 * needs. The utility's queries give contracts and daily loads in company and contract order. Each
 * of the two classes takes its inputs in the constructor and does the division only in
 * FormatarHoraEmDia. When the divisor it needs is missing, it falls back to the event formatter's
 * text.
 */
#include "payroll/Krolcalculohorasemdias.h"

#include <algorithm>
#include <cmath>

#include "payroll/Krolsfuncoes_u.h"
#include "rtl/SysUtils.h"

namespace Krolcalculohorasemdias {

namespace {
std::string TextoDias(double dias) { return Krolsfuncoes_u::FormatarReferencia("1", dias, "0", true); }
}  // namespace

// A zero date is replaced by a day serial thousands of years ahead, so the lookup is not tied to a
// current date. An option that is absent or not a number gives 0.
int TkrolCalculoHorasEmDiasUtil::BuscarOpcaoDiasMesCfgEmpresaROL(int codigoEmpresa, rtl::TDateTime data) {
  return rtl::StrToIntDef(
      Krolsfuncoes_u::PegarCfgEmpresaOpcao("DiasMes", codigoEmpresa, data.Val == 0 ? rtl::TDateTime(2958465) : data),
      0);
}

// The date does not filter: ended contracts come back too, with DATADEM there for the caller to
// test.
Kutildb::TDataSetPtr TkrolCalculoHorasEmDiasUtil::BuscarFuncionario(int codigoEmpresa, rtl::TDateTime /*data*/) {
  return Kutildb::ExecutarSQL(
      "SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, TIPOSAL, HORASMES, DATAADM, DATADEM FROM FUNCCONTRATO "
      "WHERE CODIGOEMPRESA = :E ORDER BY CODIGOEMPRESA, CODIGOFUNCCONTR",
      rtl::Variant(codigoEmpresa));
}

// The subquery picks, per contract, the latest schedule start not after the date: with starts on 1
// January and 1 March, 15 February gets January's. A contract with no schedule started by then has
// no row.
Kutildb::TDataSetPtr TkrolCalculoHorasEmDiasUtil::BuscarEscalaFuncionario(int codigoEmpresa, rtl::TDateTime data) {
  return Kutildb::ExecutarSQL(
      "SELECT FE.CODIGOEMPRESA, FE.CODIGOFUNCCONTR, E.CARGAHORDIARIA FROM FUNCESCALA FE "
      "JOIN ESCALA E ON E.CODIGOESCALA = FE.CODIGOESCALA WHERE FE.CODIGOEMPRESA = :E "
      "AND FE.DATAINICIAL = (SELECT MAX(F2.DATAINICIAL) FROM FUNCESCALA F2 WHERE F2.CODIGOEMPRESA = FE.CODIGOEMPRESA "
      "AND F2.CODIGOFUNCCONTR = FE.CODIGOFUNCCONTR AND F2.DATAINICIAL <= :D) "
      "ORDER BY FE.CODIGOEMPRESA, FE.CODIGOFUNCCONTR",
      Kutildb::TValoresNomeados{{"E", codigoEmpresa}, {"D", rtl::Variant(data)}});
}

TkrolCalculoHorasNormalEmDias::TkrolCalculoHorasNormalEmDias(int codigoEmpresa, int codigoFuncContr,
                                                             int codigoEvento, rtl::TDateTime /*fimMes*/,
                                                             std::string_view /*codigoEstrut*/, bool naLista,
                                                             double referencia, double horasTotaisCompet,
                                                             double /*horasTrabalhadas*/, double cargaDiaria,
                                                             Db::TkClientDataSet* /*curFuncionario*/,
                                                             Krolomascevento::TrolOMascEvento* masc)
    : FEmpresa(codigoEmpresa),
      FContrato(codigoFuncContr),
      FEvento(codigoEvento),
      FNaLista(naLista),
      FReferencia(referencia),
      FHorasTotais(horasTotaisCompet),
      FCarga(cargaDiaria),
      FMasc(masc) {}

// Both divisors are tested before use. In the list, 6600 minutes of a 13200-minute month give 6600
// x 30 / 13200 = 15 days; otherwise 960 minutes at a load of 480 give 2.
std::string TkrolCalculoHorasNormalEmDias::FormatarHoraEmDia() const {
  if (FNaLista && FHorasTotais > 0) return TextoDias(FReferencia * 30 / FHorasTotais);
  if (FCarga > 0) return TextoDias(FReferencia / FCarga);
  return FMasc != nullptr ? FMasc->GetReferEventEx(FEmpresa, FContrato, FEvento, FReferencia, true) : std::string();
}

TkrolCalculoHorasAfastamentoEmDias::TkrolCalculoHorasAfastamentoEmDias(
    int codigoEmpresa, int codigoFuncContr, int codigoEvento, double referencia, rtl::TDateTime /*fimMes*/,
    std::string_view /*codigoEstrut*/, bool /*naLista*/, rtl::TDateTime dataInicial, rtl::TDateTime dataFinal,
    Db::TkClientDataSet* curFuncionario, Krolomascevento::TrolOMascEvento* masc)
    : FEmpresa(codigoEmpresa), FContrato(codigoFuncContr), FEvento(codigoEvento), FReferencia(referencia), FMasc(masc) {
  // The cursor is not searched: it must already stand on this contract, or FHorasMes stays 0 and
  // the text comes from the event formatter.
  if (curFuncionario != nullptr && !curFuncionario->IsEmpty() && !curFuncionario->Eof() &&
      curFuncionario->FieldByName("CODIGOFUNCCONTR").AsInteger() == codigoFuncContr)
    FHorasMes = curFuncionario->FieldByName("HORASMES").AsFloat();
  // Both end days count and times of day are dropped, so the 1st to the 10th is 10 days. Without a
  // valid period the limit stays at 30.
  if (dataInicial.Val != 0 && dataFinal.Val >= dataInicial.Val)
    FDiasPeriodo = std::floor(dataFinal.Val) - std::floor(dataInicial.Val) + 1;
}

std::string TkrolCalculoHorasAfastamentoEmDias::FormatarHoraEmDia() const {
  if (FHorasMes <= 0)
    return FMasc != nullptr ? FMasc->GetReferEventEx(FEmpresa, FContrato, FEvento, FReferencia, true) : std::string();
  // Monthly hours become minutes per day: 220 x 60 / 30 = 440. A reference of 8800 minutes is then
  // 20 days, cut to 10 in a 10-day period.
  const double cargaDia = FHorasMes * 60 / 30;
  return TextoDias(std::min(FReferencia / cargaDia, FDiasPeriodo));
}

}  // namespace Krolcalculohorasemdias
