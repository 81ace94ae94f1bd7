/*
 * Holds two fixed queries over an agreement's calculation periods, which differ only in that the
 * second also restricts the competence.
 */
#include "payroll/Krolsqlexportsal.h"

namespace Krolsqlexportsal {

std::string TkrolSQLExportSal::PegarSqlDissidioPeriodoCalculoIntegrado() {
  return "SELECT P.CODIGOPERCALCULO, P.COMPET, P.DATAPGTO FROM PERIODOCALCULO P "
         "WHERE P.CODIGOEMPRESA = :pCodigoEmpresa AND P.CODIGOSINDDISSIDIOEMP = :pCodigoSindDissidio "
         "AND P.CODIGOTIPOCALC = :pCodigoTipoCalc "
         "AND (CASE WHEN COALESCE(P.INTEGRADOFOLHA, 0) = 1 THEN 5 ELSE 3 END) = :pTipoPagamento "
         "ORDER BY P.COMPET, P.CODIGOPERCALCULO";
}

}  // namespace Krolsqlexportsal

namespace Krolsqlexportsal {

std::string TkrolSQLExportSal::PegarSqlMesmaCompetPeriodoCalculoIntegrado() {
  // The subquery looks the chosen period up within the same company. If that period does not exist
  // it yields null, the comparison is not true and no row returns. Nothing excludes the chosen
  // period itself, so it can be among the rows.
  return "SELECT P.CODIGOPERCALCULO, P.COMPET, P.DATAPGTO FROM PERIODOCALCULO P "
         "WHERE P.CODIGOEMPRESA = :pCodigoEmpresa AND P.CODIGOSINDDISSIDIOEMP = :pCodigoSindDissidio "
         "AND P.CODIGOTIPOCALC = :pCodigoTipoCalc "
         "AND (CASE WHEN COALESCE(P.INTEGRADOFOLHA, 0) = 1 THEN 5 ELSE 3 END) = :pTipoPagamento "
         "AND P.COMPET = (SELECT X.COMPET FROM PERIODOCALCULO X WHERE X.CODIGOEMPRESA = P.CODIGOEMPRESA "
         "AND X.CODIGOPERCALCULO = :pCodigoPerCalc) "
         "ORDER BY P.COMPET, P.CODIGOPERCALCULO";
}

}  // namespace Krolsqlexportsal
