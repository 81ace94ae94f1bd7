#include "payroll/Krolcalculopatronal.h"

#include "db/Kutildb.h"
#include "rtl/Variant.h"

namespace Krolcalculopatronal {

std::string TkrolSQLCalculoPatronaleSocial::GetSQLEmpresasLiberadasFGTSDigital() {
  return "SELECT F.CODIGOEMPRESA FROM FGTSDIGITALEMPRESA F WHERE F.DATALIBERACAO IS NOT NULL "
         "ORDER BY F.CODIGOEMPRESA";
}

std::string TkrolSQLCalculoPatronaleSocial::GetSQLPeriodoCalculoEncargos() {
  return "SELECT DISTINCT CE.CODIGOPERCALCULO, TC.DESCRTIPOCALC FROM CALCULOENCARGOS CE "
         "JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = CE.CODIGOEMPRESA AND P.CODIGOPERCALCULO = CE.CODIGOPERCALCULO "
         "LEFT JOIN TIPOCALCULO TC ON TC.CODIGOTIPOCALC = P.CODIGOTIPOCALC "
         "WHERE CE.CODIGOEMPRESA = :pCodigoEmpresa AND CE.COMPETPERAPUR = :pCompet "
         "AND CE.INDAPURACAO = :pIndApuracao ORDER BY CE.CODIGOPERCALCULO";
}

std::string TkrolSQLCalculoPatronaleSocial::GetSQLRetornoValorDebitos() {
  return "SELECT R.CODIGOEMPRESA, R.COMPET, R.INDAPURACAO, R.CHAVEDEBITO, SUM(R.VRCR) VRCR "
         "FROM DCTFWEBRETORNO R "
         "JOIN ESTAB EST ON EST.CODIGOEMPRESA = R.CODIGOEMPRESA AND EST.CODIGOESTAB = R.CODIGOESTAB "
         "WHERE %0:s AND R.COMPET = %1:s AND R.INDAPURACAO = %2:s "
         "GROUP BY R.CODIGOEMPRESA, R.COMPET, R.INDAPURACAO, R.CHAVEDEBITO "
         "ORDER BY R.CODIGOEMPRESA, R.COMPET, R.INDAPURACAO, R.CHAVEDEBITO";
}

std::string TkrolSQLCalculoPatronaleSocial::GetSQLTotalValorDebitos() {
  return "SELECT D.CODIGOEMPRESA, CAST(%1:s AS DATE) DATALCTOCTR, D.CODIGOIMPOSTO, IMD.VARIACAOIMPOSTODCTFWEB, "
         "SUM(D.VALORDEBITO) VALORDEBITO FROM DEBITOFEDERAL D "
         "JOIN IMPOSTO I ON I.CODIGOIMPOSTO = D.CODIGOIMPOSTO AND I.VARIACAOIMPOSTO = D.VARIACAOIMPOSTO "
         "JOIN IMPOSTODETALHE IMD ON IMD.CODIGOIMPOSTODCTFWEB = D.CODIGOIMPOSTO "
         "AND IMD.VARIACAOIMPOSTO = D.VARIACAOIMPOSTO "
         "WHERE %0:s AND D.DATALCTOCTR BETWEEN %1:s AND %2:s AND %3:s AND D.FORMAPAGAMENTO = %4:s "
         "AND POSITION('ROL' IN D.CHAVEORIGEM) > 0 "
         "GROUP BY D.CODIGOEMPRESA, D.CODIGOIMPOSTO, IMD.VARIACAOIMPOSTODCTFWEB";
}

std::string TkrolSQLCalculoPatronaleSocial::GetSQLResumoFGTSDigital() {
  return "SELECT F.MODALIDADEARQUIVO ORDENACAO, CAST(CASE F.MODALIDADEARQUIVO WHEN 1 THEN 'Recolhimento mensal' "
         "WHEN 2 THEN 'Recolhimento rescisório' WHEN 3 THEN 'Reintegração' ELSE 'Outros' END AS VARCHAR(40)) "
         "MODALIDADEARQUIVO, SUM(F.VALORDEVIDO) VALORDEVIDO FROM FGTSDIGITALDEVIDO F "
         "JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = F.CODIGOEMPRESA AND P.CODIGOPERCALCULO = F.CODIGOPERCALCULO "
         "WHERE F.CODIGOEMPRESA = :pCodigoEmpresa AND F.CODIGOPERCALCULO = :pCodigoPerCalculo "
         "AND P.COMPET = :pCompet GROUP BY 1, 2 ORDER BY 1";
}

bool TkCursorCfgEmpresaRol::UsarCalculoPatronaleSocial(int codigoEmpresa, rtl::TDateTime compet) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT FIRST 1 CFG.CALCULOPATRONAL FROM ESOCIALCFG CFG WHERE CFG.CODIGOEMPRESA = :pCodigoEmpresa "
      "AND CFG.DATAINICIAL <= :pCompet ORDER BY CFG.DATAINICIAL DESC",
      rtl::VarArrayOf({codigoEmpresa, compet}));
  return !ds->IsEmpty() && ds->FieldByName("CALCULOPATRONAL").AsInteger() == 1;
}

TkCursorCfgEmpresaRol& kSingletonCursorCfgEmpresaRol() {
  static TkCursorCfgEmpresaRol cursor;
  return cursor;
}

std::string TkDicSimNaoHelper::AsString(int valor) { return valor == 1 ? "S" : "N"; }

}  // namespace Krolcalculopatronal

namespace Kctrsfuncoes_u {

// IRRF on work income and on payments to self-employed workers, declared
// through the MIT with their own assessment periods.
std::vector<std::string> MontarFiltroCodigoImpostoVariacaoMIT() {
  return {"561;588;1889;3533;3562", "561/1;588/1;1889/1;3533/1;3562/1"};
}

}  // namespace Kctrsfuncoes_u
