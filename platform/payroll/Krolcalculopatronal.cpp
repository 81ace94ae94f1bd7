#include "payroll/Krolcalculopatronal.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "db/Kutildb.h"
#include "rtl/Variant.h"

namespace Krolcalculopatronal {

std::string TkrolSQLCalculoPatronaleSocial::GetSQLEmpresasLiberadasFGTSDigital() {
  return "SELECT F.CODIGOEMPRESA FROM FGTSDIGITALEMPRESA F WHERE F.DATALIBERACAO IS NOT NULL "
         "ORDER BY F.CODIGOEMPRESA";
}

// The company's periods first, then for each whether it has rows of the
// assessment: one look-up per period through the assessment's index, not a
// read of every charge row the company ever had.
std::string TkrolSQLCalculoPatronaleSocial::GetSQLPeriodoCalculoEncargos() {
  return "SELECT P.CODIGOPERCALCULO, TC.DESCRTIPOCALC FROM PERIODOCALCULO P "
         "LEFT JOIN TIPOCALCULO TC ON TC.CODIGOTIPOCALC = P.CODIGOTIPOCALC "
         "WHERE P.CODIGOEMPRESA = :pCodigoEmpresa AND EXISTS (SELECT 1 FROM CALCULOENCARGOS CE "
         "WHERE CE.CODIGOEMPRESA = P.CODIGOEMPRESA AND CE.COMPETPERAPUR = :pCompet "
         "AND CE.CODIGOPERCALCULO = P.CODIGOPERCALCULO AND CE.INDAPURACAO = :pIndApuracao) "
         "ORDER BY P.CODIGOPERCALCULO";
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

// The FGTS Digital guides of a competence: termination-guide rows (kind 7)
// of the competence, plus the monthly modalities of the previous month that
// the termination guide carries; monthly-guide rows (kind 6) of the
// competence; the payroll loans (modality 10) of either guide apart. The end
// row only comes when there are debits, so an empty competence gives no rows.
std::string TkrolSQLCalculoPatronaleSocial::GetSQLResumoFGTSDigital() {
  return "WITH D AS (SELECT CASE WHEN DF.MODALIDADEARQUIVO = 10 THEN 3 WHEN DF.TIPOFGTS = 7 THEN 1 ELSE 2 END "
         "ORDENACAO, DF.MODALIDADEARQUIVO, COALESCE(DF.VALORDEVIDO, 0) VALORDEVIDO FROM DEBITOFGTSFUNC DF "
         "WHERE DF.DATALCTOCTR <= :pCompet AND DF.CODIGOEMPRESA = :pCodigoEmpresa "
         "AND DF.DATALCTOCTR >= :pCompetAnterior AND DF.TIPOFGTS IN (6, 7) "
         "AND (DF.DATALCTOCTR = :pCompet OR (DF.TIPOFGTS = 7 AND DF.MODALIDADEARQUIVO BETWEEN 11 AND 18))) "
         "SELECT D.ORDENACAO, CAST(D.MODALIDADEARQUIVO AS INTEGER) MODALIDADEARQUIVO, "
         "CAST(SUM(D.VALORDEVIDO) AS NUMERIC(18,2)) VALORDEVIDO FROM D GROUP BY 1, 2 "
         "UNION ALL SELECT 4, 0, 0 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM D) "
         "ORDER BY 1, 2";
}

bool TkCursorCfgEmpresaRol::UsarCalculoPatronaleSocial(int codigoEmpresa, rtl::TDateTime compet) {
  return TCalculoPatronalEmpresas().Usar(codigoEmpresa, compet);
}

bool TCalculoPatronalEmpresas::Usar(int codigoEmpresa, rtl::TDateTime compet) {
  auto it = FVigencias.find(codigoEmpresa);
  if (it == FVigencias.end()) {
    TVigencias v;
    v.Ds = Kutildb::ExecutarSQL(
        "SELECT CFG.CODIGOEMPRESA, CFG.DATAINICIAL, CFG.CALCULOPATRONAL FROM ESOCIALCFG CFG "
        "WHERE CFG.CODIGOEMPRESA = :pCodigoEmpresa",
        rtl::VarArrayOf({codigoEmpresa}));
    v.Linhas = Kcontratoemvigor::TLinhasEmVigor(*v.Ds, "CODIGOEMPRESA", "DATAINICIAL");
    it = FVigencias.emplace(codigoEmpresa, std::move(v)).first;
  }
  // A competence's time of day does not count: a row starting that day is in
  // force from its first moment.
  const int64_t l = it->second.Linhas.EmVigor(codigoEmpresa, std::floor(compet.Val));
  if (l < 0) return false;
  const Db::TColunaCDS& calculo = it->second.Ds->Dados()->Colunas[2];
  return !calculo.Nulo[static_cast<size_t>(l)] && calculo.I[static_cast<size_t>(l)] == 1;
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
