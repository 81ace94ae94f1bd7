/*
 * Supplies the text of one parameterised SELECT that adds up a contract's vacation provision for a
 * month.
 */
#include "payroll/Krolsqlcalcularprovisaoferiasemdias.h"

namespace Krolsqlcalcularprovisaoferiasemdias {

std::string TkrolSQLCalcularProvisaoFeriasEmDias::GetSQLSomaAjusteProvisaoFeriasEmDias() {
  // Grouping by the three filtered columns gives at most one row; without the GROUP BY, an empty
  // match would return a row of nulls instead of none.
  return "SELECT PF.CODIGOEMPRESA, PF.CODIGOFUNCCONTR, PF.COMPET,"
         " CAST(SUM(PF.AJUSTE) + SUM(PF.MES) + SUM(PF.AJUSTE1TERC) + SUM(PF.MES1TERC) AS NUMERIC(16,2)) AS SUM_PROVISAO_MES,"
         " CAST(SUM(PF.AJUSTEINSS) + SUM(PF.MESINSS) AS NUMERIC(16,2)) AS SUM_INSS,"
         " CAST(SUM(PF.AJUSTEFGTS) + SUM(PF.MESFGTS) AS NUMERIC(16,2)) AS SUM_FGTS,"
         " CAST(SUM(PF.AJUSTEPIS) + SUM(PF.MESPIS) AS NUMERIC(16,2)) AS SUM_PIS"
         " FROM PROVISAOFERIAS PF"
         " WHERE PF.CODIGOEMPRESA = :pCodigoempresa AND PF.CODIGOFUNCCONTR = :pCodigofuncContr AND PF.COMPET = :pCompet"
         " GROUP BY PF.CODIGOEMPRESA, PF.CODIGOFUNCCONTR, PF.COMPET";
}

}  // namespace Krolsqlcalcularprovisaoferiasemdias
