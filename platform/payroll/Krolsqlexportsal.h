#pragma once
// TkrolSQLExportSal: the statements about the calculation periods of a
// collective agreement's differences that the bank-file and net-pay reports
// check before they run. Every statement is a text with ":name" markers that
// bind, in order of first appearance, to the value arrays the callers build
// (company, a date or the agreement, the calculation kind 7, the kind of
// payment, and the agreement or the period):
//
// - An agreement is "integrated" (kind of payment 5) when its differences are
//   paid with the monthly payroll: its kind-7 period has
//   PERIODOCALCULO.INTEGRADOFOLHA 1. It is "separate" (kind of payment 3)
//   when they are paid on their own: its kind-7 period has INTEGRADOFOLHA 0.
// - "Same payment date" compares PERIODOCALCULO.DATAPGTO with the date given.
// - Every statement returns the agreement periods it finds with their
//   competence (COMPET) and payment date (DATAPGTO).
#include <string>

namespace Krolsqlexportsal {

class TkrolSQLExportSal {
 public:
  // Kind-7 periods of an agreement paid in the given way.
  // Values: company, agreement, 7, kind of payment (3 or 5).
  static std::string PegarSqlDissidioPeriodoCalculoIntegrado();
  // Kind-7 periods paid in the given way on the given payment date.
  // porDissidio: values company, date, 7, kind of payment, agreement (the
  // agreement's own periods on that date). Otherwise values company, date, 7,
  // kind of payment, period (any agreement's periods on that date other than
  // the chosen period).
  static std::string PegarSqlMesmaDataPagtoPeriodoCalculoIntegrado(bool porDissidio);
  // Kind-7 periods of an agreement paid in the given way in the competence
  // of the chosen period. Values: company, agreement, 7, kind of payment,
  // period.
  static std::string PegarSqlMesmaCompetPeriodoCalculoIntegrado();
};

}  // namespace Krolsqlexportsal
