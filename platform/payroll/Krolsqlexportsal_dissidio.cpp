#include "payroll/Krolsqlexportsal.h"

namespace Krolsqlexportsal {

std::string TkrolSQLExportSal::PegarSqlDissidioPeriodoCalculoIntegrado() {
  return "SELECT P.CODIGOPERCALCULO, P.COMPET FROM PERIODOCALCULO P "
         "WHERE P.CODIGOEMPRESA = :pCodigoEmpresa AND P.CODIGOSINDDISSIDIOEMP = :pCodigoSindDissidio "
         "AND P.CODIGOTIPOCALC = :pCodigoTipoCalc "
         "AND COALESCE(P.INTEGRADOFOLHA, 0) = CASE WHEN CAST(:pFormaPgto AS INTEGER) = 5 THEN 1 ELSE 0 END "
         "ORDER BY P.COMPET DESC, P.CODIGOPERCALCULO DESC";
}

std::string TkrolSQLExportSal::PegarSqlMesmaCompetPeriodoCalculoIntegrado() {
  return "SELECT P.COMPET FROM PERIODOCALCULO P "
         "WHERE P.CODIGOEMPRESA = :pCodigoEmpresa AND P.CODIGOPERCALCULO = :pCodigoPerCalculo";
}

}  // namespace Krolsqlexportsal
