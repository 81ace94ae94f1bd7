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

// The contract's establishment at the end of the competence's month.
constexpr const char* kLocal =
    " JOIN FUNCLOCAL FL ON FL.CODIGOEMPRESA = CE.CODIGOEMPRESA AND FL.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR "
    " AND FL.DATATRANSF = (SELECT MAX(X.DATATRANSF) FROM FUNCLOCAL X WHERE X.CODIGOEMPRESA = CE.CODIGOEMPRESA "
    " AND X.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR AND X.DATATRANSF < DATEADD(1 MONTH TO P.COMPET)) ";

constexpr const char* kPeriodos =
    " P.COMPET BETWEEN :CompetInicial AND :CompetFinal AND P.CODIGOTIPOCALC IN (1, 4, 21, 23) ";
// The events: those of the remunerating periods, and the vacation INSS of the
// competence's vacation periods (the vacation pay's base lies only there).
constexpr const char* kPeriodosEventos =
    " P.COMPET BETWEEN :CompetInicial AND :CompetFinal AND (P.CODIGOTIPOCALC IN (1, 4, 21, 23) "
    " OR (P.CODIGOTIPOCALC = 3 AND E.CODIGOESTRUT = '07.01.02')) ";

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

TkrolDPAnaliseSuperSimples::~TkrolDPAnaliseSuperSimples() { Liberar(); }

void TkrolDPAnaliseSuperSimples::Liberar() {
  FHandle.reset();  // the handle dies before its dataset
  FResultado.reset();
}

void TkrolDPAnaliseSuperSimples::Executar() {
  Liberar();
  FParams.SetValues("pRefer", "");
  const rtl::TDateTime inicial = Data(FParams, "CompetInicial"), final_ = Data(FParams, "CompetFinal");
  const int grupo = rtl::StrToIntDef(rtl::Trim(FParams.GetValues("CodigoGrupoProc")), 0);
  std::string empresas = rtl::Trim(FParams.GetValues("CodigoEmpresa"));
  if (grupo != 0) empresas = Kutildb::EmpresasGrupoCalculo(grupo, empresas, true);
  const std::string filtro = Kutilinclusao::FilterInterval("P.CODIGOEMPRESA", empresas, 1, true) +
                             Kutilinclusao::FilterInterval("FL.CODIGOESTAB",
                                                           rtl::Trim(FParams.GetValues("CodigoEstab")), 1, true);
  const std::string zero = "CAST(0 AS NUMERIC(18,2))";
  const std::string valorEncargo = "CASE WHEN CE.PROCESSO = 0 THEN CE.VALOR ELSE -CE.VALOR END";
  const std::string sql =
      "SELECT X.CODIGOEMPRESA AS CodigoEmpresa, X.CODIGOESTAB AS CodigoEstab, X.COMPET AS Compet, "
      "SUM(X.SALCONTRIB) AS SalContrib, SUM(X.VALORINSS) AS ValorINSS, SUM(X.VALORTERC) AS ValorTerc, "
      "SUM(X.VALOREMPRESA) AS ValorEmpresa, SUM(X.VALORFGTS) AS ValorFGTS, "
      "SUM(X.VALORFGTSMULTA) AS ValorFGTSMultaRescisao FROM ("
      "SELECT P.CODIGOEMPRESA, FL.CODIGOESTAB, P.COMPET, "
      "CAST(CASE WHEN E.CODIGOESTRUT IN ('07.01.01', '07.01.02', '07.01.03') THEN COALESCE(CE.BASEEVENTO, 0) "
      "ELSE 0 END AS NUMERIC(18,2)) SALCONTRIB, "
      "CAST(CASE WHEN E.CODIGOESTRUT STARTING WITH '07.01' THEN CE.VALOREVENTO ELSE 0 END AS NUMERIC(18,2)) "
      "VALORINSS, " +
      zero + " VALORTERC, " + zero +
      " VALOREMPRESA, "
      "CAST(CASE WHEN E.CODIGOESTRUT IN ('08.01.02', '08.02.02') THEN CE.VALOREVENTO ELSE 0 END AS NUMERIC(18,2)) "
      "VALORFGTS, "
      "CAST(CASE WHEN E.CODIGOESTRUT IN ('08.03.02', '08.04.02') THEN CE.VALOREVENTO ELSE 0 END AS NUMERIC(18,2)) "
      "VALORFGTSMULTA "
      "FROM PERIODOCALCULO P JOIN CALCULOEVENTO CE ON CE.CODIGOEMPRESA = P.CODIGOEMPRESA "
      "AND CE.CODIGOPERCALCULO = P.CODIGOPERCALCULO "
      "JOIN EVENTO E ON E.CODIGOEVENTO = CE.CODIGOEVENTO" +
      std::string(kLocal) + "WHERE" + kPeriodosEventos +
      "AND (E.CODIGOESTRUT STARTING WITH '07.01' OR E.CODIGOESTRUT IN ('08.01.02', '08.02.02', '08.03.02', "
      "'08.04.02'))" +
      filtro +
      " UNION ALL "
      "SELECT P.CODIGOEMPRESA, FL.CODIGOESTAB, P.COMPET, " +
      zero + ", " + zero + ", CAST(CASE WHEN CE.CODIGOIMPOSTO IN (" + kCodigosTerceiros + ") THEN " + valorEncargo +
      " ELSE 0 END AS NUMERIC(18,2)), CAST(CASE WHEN CE.CODIGOIMPOSTO IN (" + kCodigosTerceiros + ") THEN 0 ELSE " +
      valorEncargo + " END AS NUMERIC(18,2)), " + zero + ", " + zero +
      " FROM PERIODOCALCULO P JOIN CALCULOENCARGOS CE ON CE.CODIGOEMPRESA = P.CODIGOEMPRESA "
      "AND CE.CODIGOPERCALCULO = P.CODIGOPERCALCULO "
      "JOIN IMPOSTO IM ON IM.CODIGOIMPOSTO = CE.CODIGOIMPOSTO AND IM.VARIACAOIMPOSTO = CE.VARIACAOIMPOSTO" +
      std::string(kLocal) + "WHERE" + kPeriodos + "AND IM.CODIGOGRUPOIMPOSTO = '1.13' AND CE.CODIGOIMPOSTO <> " +
      std::to_string(kCodigoSegurado) + filtro +
      ") X GROUP BY X.CODIGOEMPRESA, X.CODIGOESTAB, X.COMPET ORDER BY 1, 2, 3";
  FResultado = Kutildb::ExecutarSQL(
      sql, Kutildb::TValoresNomeados{{"CompetInicial", rtl::Variant(inicial)}, {"CompetFinal", rtl::Variant(final_)}});
  FHandle = std::make_unique<krw::db::THandleDataSet>(FResultado.get());
  FParams.SetValues("pRefer", std::to_string(FHandle->Id()));
}

void RegistrarTkrolDPAnaliseSuperSimples() {
  Kutilform::RegistrarDM("TkrolDPAnaliseSuperSimples", [] { return std::make_unique<TkrolDPAnaliseSuperSimples>(); });
}

namespace {
[[maybe_unused]] const bool registrado = (RegistrarTkrolDPAnaliseSuperSimples(), true);
}  // namespace

}  // namespace Kroldpanalisesupersimples
