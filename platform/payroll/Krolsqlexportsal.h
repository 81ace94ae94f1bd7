#pragma once
// TkrolSQLExportSal: the statements the payroll's salary export and the net
// listings run to find the calculations integrated with a monthly payroll. A
// plain provider of SQL text: it runs nothing; the caller binds the values
// in the order each statement documents and reads the column COMPET.
//
// Decisions:
// - A collective-agreement difference calculation is a period of kind 7
//   carrying the agreement (CODIGOSINDDISSIDIOEMP). How it is paid is its
//   PERIODOCALCULO.INTEGRADOFOLHA: 1 with the monthly payroll (payment form
//   5), 0 separately (payment form 3). The callers pass the form, the
//   statement maps it to the flag, so a form other than 5 reads as separate.
// - The rows come latest competence first, so the first row is the one a
//   caller keeps.
#include <string>

namespace Krolsqlexportsal {

class TkrolSQLExportSal {
 public:
  // The difference periods of an agreement paid the given way. Values in
  // order: company, agreement, period kind (7), payment form (5 or 3).
  // Columns: CODIGOPERCALCULO, COMPET.
  static std::string PegarSqlDissidioPeriodoCalculoIntegrado();
  // The competence of a calculation period. Values in order: company,
  // period. Column: COMPET.
  static std::string PegarSqlMesmaCompetPeriodoCalculoIntegrado();
};

}  // namespace Krolsqlexportsal
