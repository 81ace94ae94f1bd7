/*
 * Gathers the period, company and establishment selections into one SQL statement, runs it and
 * publishes the result through a numeric handle written to "pRefer". Inside the statement, P picks
 * the periods, X stacks event figures and charge figures, Y folds them to one row per period and
 * contract, and the outer select adds the establishment and sums per competence. Each run first
 * drops the previous result, so a caller must be done with the old dataset before calling Executar
 * again.
 */
#include "payroll/Kroldpanalisesupersimples.h"

#include <string>

#include "db/Kutilinclusao.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Kroldpanalisesupersimples {

namespace {

constexpr const char* kParametros[] = {"CompetInicial", "CompetFinal", "CodigoGrupoProc", "Ordenacao",
                                       "CodigoEmpresa", "CodigoEstab",   "pRefer"};

// The tax codes of the contributions to other entities (third parties).
constexpr const char* kCodigosTerceiros = "1170, 1176, 1181, 1186, 1191, 1196, 1200, 1205";
// The employees' own contribution, which CALCULOENCARGOS may also carry.
constexpr int kCodigoSegurado = 1082;

// The kinds of the periods read (see the header).
constexpr const char* kTiposPeriodo = "1, 3, 4, 5, 7, 21, 23";

// Failure raises with the parameter itself attached, so the 0 that d starts with is never returned
// in place of an unreadable date.
rtl::TDateTime Data(const Kpqclass::TkpqPowerParam& p, const char* nome) {
  const std::string texto = rtl::Trim(p.GetValues(nome));
  rtl::TDateTime d = 0;
  if (!rtl::TryStrToDate(texto, d))
    throw Kpqclass::EkParam(&p.Param(nome), "Data inválida para o parâmetro " + std::string(nome) + ": \"" +
                                                texto + "\"");
  return d;
}

}  // namespace

TkrolDPAnaliseSuperSimples::TkrolDPAnaliseSuperSimples() {
  for (const char* nome : kParametros) FParams.Add(nome);
}

// Calling Liberar here keeps the handle-first order even if the two members are ever declared the
// other way round.
TkrolDPAnaliseSuperSimples::~TkrolDPAnaliseSuperSimples() { Liberar(); }

void TkrolDPAnaliseSuperSimples::Liberar() {
  FHandle.reset();  // the handle dies before its dataset
  FResultado.reset();
}

void TkrolDPAnaliseSuperSimples::Executar() {
  Liberar();
  // Cleared before the dates are parsed, because Data and the query can both throw: after a failed
  // run the caller then finds no id of a handle that Liberar has already destroyed.
  FParams.SetValues("pRefer", "");
  const rtl::TDateTime inicial = Data(FParams, "CompetInicial"), final_ = Data(FParams, "CompetFinal");
  // A text that is not an integer counts as 0, which means no group.
  const int grupo = rtl::StrToIntDef(rtl::Trim(FParams.GetValues("CodigoGrupoProc")), 0);
  std::string empresas = rtl::Trim(FParams.GetValues("CodigoEmpresa"));
  if (grupo != 0) empresas = Kutildb::EmpresasGrupoCalculo(grupo, empresas, true);
  // Here CE is CALCULOENCARGOS, so the fragment fits only the encargos select; in eventos the same
  // alias is CALCULOEVENTO. A charge of 100 with PROCESSO 0 and one of 30 with PROCESSO 1 sum to
  // 70.
  const std::string valorEncargo = "CASE WHEN CE.PROCESSO = 0 THEN CE.VALOR ELSE -CE.VALOR END";
  const std::string periodos = std::string("SELECT P.CODIGOEMPRESA, P.CODIGOPERCALCULO, P.COMPET FROM PERIODOCALCULO P ") +
                               "WHERE P.COMPET BETWEEN :CompetInicial AND :CompetFinal AND P.CODIGOTIPOCALC IN (" +
                               kTiposPeriodo + ")" +
                               Kutilinclusao::FilterInterval("P.CODIGOEMPRESA", empresas, 1, true);
  // Per period and contract: the events' figures, then the employer's charges.
  const std::string eventos =
      "SELECT CE.CODIGOEMPRESA, CE.CODIGOPERCALCULO, CE.CODIGOFUNCCONTR, "
      "SUM(CASE WHEN E.CODIGOESTRUT IN ('07.01.01', '07.01.02', '07.01.03', '98.02.04') "
      "THEN COALESCE(CE.BASEEVENTO, 0) ELSE 0 END) AS SALCONTRIB, "
      "SUM(CASE WHEN E.CODIGOESTRUT STARTING WITH '07.01' OR E.CODIGOESTRUT = '98.02.04' "
      "THEN CE.VALOREVENTO ELSE 0 END) AS VALORINSS, "
      "COALESCE(SUM(CASE WHEN E.CODIGOESTRUT = '08.01.02' THEN CE.VALOREVENTO END), "
      "SUM(CASE WHEN E.CODIGOESTRUT = '98.01.01' THEN CE.VALOREVENTO END), 0) + "
      "SUM(CASE WHEN E.CODIGOESTRUT = '98.01.04' THEN CE.VALOREVENTO ELSE 0 END) AS VALORFGTS, "
      "COALESCE(SUM(CASE WHEN E.CODIGOESTRUT = '08.02.02' THEN CE.VALOREVENTO END), "
      "SUM(CASE WHEN E.CODIGOESTRUT = '98.01.07' THEN CE.VALOREVENTO END), 0) AS VALORFGTSMULTA, "
      "CAST(0 AS NUMERIC(18,2)) AS VALORTERC, CAST(0 AS NUMERIC(18,2)) AS VALOREMPRESA "
      "FROM P JOIN CALCULOEVENTO CE ON CE.CODIGOEMPRESA = P.CODIGOEMPRESA AND CE.CODIGOPERCALCULO = "
      "P.CODIGOPERCALCULO JOIN EVENTO E ON E.CODIGOEVENTO = CE.CODIGOEVENTO "
      "WHERE E.CODIGOESTRUT STARTING WITH '07.01' OR E.CODIGOESTRUT IN ('98.02.04', '08.01.02', '98.01.01', "
      "'98.01.04', '08.02.02', '98.01.07') "
      "GROUP BY CE.CODIGOEMPRESA, CE.CODIGOPERCALCULO, CE.CODIGOFUNCCONTR";
  // UNION ALL matches columns by position and takes the names from eventos. The four zeros stand
  // for SALCONTRIB, VALORINSS, VALORFGTS and VALORFGTSMULTA, and the two sums for VALORTERC and
  // VALOREMPRESA, so a column added to one select needs its counterpart at the same place in the
  // other. The two CASE tests are complementary, so a charge enters one sum and adds 0 to the
  // other.
  const std::string encargos =
      "SELECT CE.CODIGOEMPRESA, CE.CODIGOPERCALCULO, CE.CODIGOFUNCCONTR, 0, 0, 0, 0, "
      "SUM(CASE WHEN CE.CODIGOIMPOSTO IN (" + std::string(kCodigosTerceiros) + ") THEN " + valorEncargo +
      " ELSE 0 END), SUM(CASE WHEN CE.CODIGOIMPOSTO IN (" + kCodigosTerceiros + ") THEN 0 ELSE " + valorEncargo +
      " END) FROM P JOIN CALCULOENCARGOS CE ON CE.CODIGOEMPRESA = P.CODIGOEMPRESA "
      "AND CE.CODIGOPERCALCULO = P.CODIGOPERCALCULO "
      "JOIN IMPOSTO IM ON IM.CODIGOIMPOSTO = CE.CODIGOIMPOSTO AND IM.VARIACAOIMPOSTO = CE.VARIACAOIMPOSTO "
      "WHERE IM.CODIGOGRUPOIMPOSTO = '1.13' AND CE.CODIGOIMPOSTO <> " + std::to_string(kCodigoSegurado) +
      " GROUP BY CE.CODIGOEMPRESA, CE.CODIGOPERCALCULO, CE.CODIGOFUNCCONTR";
  // In the outer select the alias X means Y, not the subquery X. Folding matters because a
  // contract with both events and charges has two rows in X, each with zeros where the other has
  // figures. The place test is strict: for a competence of 01/03/2024 a transfer on 31/03 counts
  // and one on 01/04 does not. WHERE 1 = 1 gives the establishment condition something to follow,
  // whether or not it is empty.
  const std::string sql =
      "WITH P AS (" + periodos + "), X AS (" + eventos + " UNION ALL " + encargos +
      // One row per period and contract, so its place is looked up once.
      "), Y AS (SELECT CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, SUM(SALCONTRIB) AS SALCONTRIB, "
      "SUM(VALORINSS) AS VALORINSS, SUM(VALORTERC) AS VALORTERC, SUM(VALOREMPRESA) AS VALOREMPRESA, "
      "SUM(VALORFGTS) AS VALORFGTS, SUM(VALORFGTSMULTA) AS VALORFGTSMULTA FROM X "
      "GROUP BY CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR"
      ") SELECT X.CODIGOEMPRESA AS CodigoEmpresa, FL.CODIGOESTAB AS CodigoEstab, P.COMPET AS Compet, "
      "CAST(SUM(X.SALCONTRIB) AS NUMERIC(18,2)) AS SalContrib, CAST(SUM(X.VALORINSS) AS NUMERIC(18,2)) AS ValorINSS, "
      "CAST(SUM(X.VALORTERC) AS NUMERIC(18,2)) AS ValorTerc, "
      "CAST(SUM(X.VALOREMPRESA) AS NUMERIC(18,2)) AS ValorEmpresa, "
      "CAST(SUM(X.VALORFGTS) AS NUMERIC(18,2)) AS ValorFGTS, "
      "CAST(SUM(X.VALORFGTSMULTA) AS NUMERIC(18,2)) AS ValorFGTSMultaRescisao "
      "FROM Y X JOIN P ON P.CODIGOEMPRESA = X.CODIGOEMPRESA AND P.CODIGOPERCALCULO = X.CODIGOPERCALCULO "
      // The contract's establishment at the end of the competence's month.
      "JOIN FUNCLOCAL FL ON FL.CODIGOEMPRESA = X.CODIGOEMPRESA AND FL.CODIGOFUNCCONTR = X.CODIGOFUNCCONTR "
      "AND FL.DATATRANSF = (SELECT MAX(L.DATATRANSF) FROM FUNCLOCAL L WHERE L.CODIGOEMPRESA = X.CODIGOEMPRESA "
      "AND L.CODIGOFUNCCONTR = X.CODIGOFUNCCONTR AND L.DATATRANSF < DATEADD(1 MONTH TO P.COMPET)) "
      "WHERE 1 = 1" +
      Kutilinclusao::FilterInterval("FL.CODIGOESTAB", rtl::Trim(FParams.GetValues("CodigoEstab")), 1, true) +
      " GROUP BY X.CODIGOEMPRESA, FL.CODIGOESTAB, P.COMPET ORDER BY 1, 2, 3";
  FResultado = Kutildb::ExecutarSQL(
      sql, Kutildb::TValoresNomeados{{"CompetInicial", rtl::Variant(inicial)}, {"CompetFinal", rtl::Variant(final_)}});
  // The handle gets a plain pointer while FResultado keeps ownership, so the dataset must not be
  // replaced while this handle exists.
  FHandle = std::make_unique<krw::db::THandleDataSet>(FResultado.get());
  FParams.SetValues("pRefer", std::to_string(FHandle->Id()));
}

void RegistrarTkrolDPAnaliseSuperSimples() {
  Kutilform::RegistrarDM("TkrolDPAnaliseSuperSimples", [] { return std::make_unique<TkrolDPAnaliseSuperSimples>(); });
}

namespace {
// Initialising this constant runs the registration during static initialisation; the comma
// expression only supplies a value to store.
[[maybe_unused]] const bool registrado = (RegistrarTkrolDPAnaliseSuperSimples(), true);
}  // namespace

}  // namespace Kroldpanalisesupersimples
