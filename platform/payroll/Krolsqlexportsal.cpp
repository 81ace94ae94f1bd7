/*
 * Assembles the same-payment-date query from a fixed head, one of two last filters and the
 * ordering.
 */
#include "payroll/Krolsqlexportsal.h"

namespace Krolsqlexportsal {

std::string TkrolSQLExportSal::PegarSqlMesmaDataPagtoPeriodoCalculoIntegrado(bool porDissidio) {
  // COALESCE makes a null INTEGRADOFOLHA count as 0, so such a period matches payment kind 3.
  std::string sql =
      "SELECT P.CODIGOPERCALCULO, P.COMPET, P.DATAPGTO FROM PERIODOCALCULO P "
      "WHERE P.CODIGOEMPRESA = :pCodigoEmpresa AND P.DATAPGTO = :pDataPgto "
      "AND P.CODIGOTIPOCALC = :pCodigoTipoCalc "
      "AND (CASE WHEN COALESCE(P.INTEGRADOFOLHA, 0) = 1 THEN 5 ELSE 3 END) = :pTipoPagamento ";
  sql += porDissidio ? "AND P.CODIGOSINDDISSIDIOEMP = :pCodigoSindDissidio "
                     : "AND P.CODIGOPERCALCULO <> :pCodigoPerCalc ";
  return sql + "ORDER BY P.COMPET, P.CODIGOPERCALCULO";
}

}  // namespace Krolsqlexportsal
