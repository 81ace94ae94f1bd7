#include "payroll/Kroldpcalculoeventorateio.h"

#include <memory>

#include "db/Kutilinclusao.h"
#include "rtl/SysUtils.h"

namespace Kroldpcalculoeventorateio {

namespace {

constexpr const char* kParametros[] = {"pCodigoEmpresa", "pCodigoPerCalculo", "pCodigoGrupoProc",
                                       "pCodigoEmpresaFiltro", "pUtilizaRateio"};

constexpr const char* kEstruturasZeradas = "'07.01.01', '07.01.02', '07.02.01', '07.02.02'";

std::string SqlDados(const std::string& condicoes) {
  return "SELECT CE.CODIGOEMPRESA, CE.CODIGOFUNCCONTR, CE.CODIGOPERCALCULO, FL.CODIGOESTAB, FL.CLASSIFORGAN,"
         " CE.CODIGOEVENTO, E.CODIGOESTRUT, E.TIPOEVENTONUM AS TIPOEVENTO, E.DESCREVENTO,"
         " COALESCE(E.CODIGOPROCED, 0) AS CODIGOPROCED, CAST(COALESCE(E.REFEREVENTO, '0') AS INTEGER) AS REFEREVENTOEV,"
         " CE.VALOREVENTO, COALESCE(CE.BASEEVENTO, 0) AS BASEEVENTO, COALESCE(CE.REFEREVENTO, 0) AS REFEREVENTO"
         " FROM CALCULOEVENTO CE"
         " JOIN EVENTO E ON E.CODIGOEVENTO = CE.CODIGOEVENTO"
         " JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = CE.CODIGOEMPRESA AND P.CODIGOPERCALCULO = CE.CODIGOPERCALCULO"
         " LEFT JOIN FUNCPERCALCULO FPC ON FPC.CODIGOEMPRESA = CE.CODIGOEMPRESA AND FPC.CODIGOPERCALCULO ="
         " CE.CODIGOPERCALCULO AND FPC.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR"
         " LEFT JOIN FUNCLOCAL FL ON FL.CODIGOEMPRESA = CE.CODIGOEMPRESA AND FL.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR"
         " AND FL.DATATRANSF = COALESCE(FPC.DATALOCAL, (SELECT MAX(FL2.DATATRANSF) FROM FUNCLOCAL FL2 WHERE"
         " FL2.CODIGOEMPRESA = CE.CODIGOEMPRESA AND FL2.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR AND FL2.DATATRANSF <="
         " COALESCE(P.DATAFINALFOLHA, P.DATAFINAL)))"
         " WHERE CE.COMPLEMENTAR = 0" +
         condicoes;
}

}  // namespace

bool EventoImprimeZerado(std::string_view codigoEstrut) {
  const std::string e = rtl::Trim(codigoEstrut);
  return e == "07.01.01" || e == "07.01.02" || e == "07.02.01" || e == "07.02.02";
}

TkrolDPCalculoEventoRateio::TkrolDPCalculoEventoRateio() {
  for (const char* nome : kParametros) FParams.Add(nome, Kpqclass::TTipoParam::Texto);
}

std::string TkrolDPCalculoEventoRateio::Condicoes() const {
  const int grupo = rtl::StrToIntDef(rtl::Trim(FParams.GetValues("pCodigoGrupoProc")), 0);
  const std::string filtro = rtl::Trim(FParams.GetValues("pCodigoEmpresaFiltro"));
  std::string empresas;
  if (grupo != 0)
    empresas = Kutildb::EmpresasGrupoCalculo(grupo, filtro, true);
  else
    empresas = filtro.empty() ? rtl::Trim(FParams.GetValues("pCodigoEmpresa")) : filtro;
  const std::string condEmpresas = Kutilinclusao::FilterInterval("CE.CODIGOEMPRESA", empresas, 1, true, 1);
  const std::string condPeriodos = Kutilinclusao::FilterInterval(
      "CE.CODIGOPERCALCULO", rtl::Trim(FParams.GetValues("pCodigoPerCalculo")), 1, true, 1);
  if (condEmpresas.empty() || condPeriodos.empty()) return " AND 1 = 0";
  return " " + condEmpresas + " " + condPeriodos;
}

void TkrolDPCalculoEventoRateio::Executar() {
  const std::string rateio = rtl::Trim(FParams.GetValues("pUtilizaRateio"));
  if (!rateio.empty() && rateio != "0")
    throw rtl::Exception("TkrolDPCalculoEventoRateio: pUtilizaRateio \"" + rateio +
                         "\" não é suportado (somente \"0\", sem rateio)");
  FDados.reset();
  FNumeroEventosFunc.reset();
  const std::string dados = SqlDados(Condicoes());
  FDados = Kutildb::ExecutarSQL(dados + " ORDER BY 1, 2, 3, 6");
  FNumeroEventosFunc = Kutildb::ExecutarSQL(
      "SELECT D.CODIGOEMPRESA, D.CODIGOESTAB, D.CODIGOFUNCCONTR,"
      " SUM(CASE WHEN D.TIPOEVENTO IN (1, 2, 5) THEN 1 ELSE 0 END) AS NUMEROPROVENTOS,"
      " SUM(CASE WHEN D.TIPOEVENTO IN (3, 6) THEN 1 ELSE 0 END) AS NUMERODESCONTOS"
      " FROM (" +
      dados + ") D WHERE D.CODIGOEVENTO < 5000 AND (D.VALOREVENTO <> 0 OR D.CODIGOESTRUT IN (" + kEstruturasZeradas +
      ")) GROUP BY 1, 2, 3 ORDER BY 1, 2, 3");
}

Db::TkClientDataSet* TkrolDPCalculoEventoRateio::FindComponent(std::string_view name) {
  if (rtl::SameText(name, "cdsDados")) return FDados.get();
  if (rtl::SameText(name, "cdsNumeroEventosFunc")) return FNumeroEventosFunc.get();
  return nullptr;
}

namespace {
[[maybe_unused]] const bool registrado = (Kutilform::RegistrarDM("TkrolDPCalculoEventoRateio",
                                                                 [] {
                                                                   return std::make_unique<TkrolDPCalculoEventoRateio>();
                                                                 }),
                                          true);
}  // namespace

}  // namespace Kroldpcalculoeventorateio
