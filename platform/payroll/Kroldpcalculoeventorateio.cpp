#include "payroll/Kroldpcalculoeventorateio.h"

#include <memory>

#include "db/Kutilinclusao.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace Kroldpcalculoeventorateio {

namespace {

// The contract's place in the event's period.
constexpr const char* kLocal =
    " JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = CE.CODIGOEMPRESA AND P.CODIGOPERCALCULO = CE.CODIGOPERCALCULO"
    " LEFT JOIN FUNCPERCALCULO FPC ON FPC.CODIGOEMPRESA = CE.CODIGOEMPRESA AND FPC.CODIGOPERCALCULO = "
    "CE.CODIGOPERCALCULO AND FPC.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR"
    " LEFT JOIN FUNCLOCAL FL ON FL.CODIGOEMPRESA = CE.CODIGOEMPRESA AND FL.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR"
    " AND FL.DATATRANSF = COALESCE(FPC.DATALOCAL, (SELECT MAX(FL2.DATATRANSF) FROM FUNCLOCAL FL2 WHERE"
    " FL2.CODIGOEMPRESA = CE.CODIGOEMPRESA AND FL2.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR AND FL2.DATATRANSF <="
    " COALESCE(P.DATAFINALFOLHA, P.DATAFINAL)))";

constexpr const char* kColunasEvento =
    "CE.CODIGOEMPRESA, CE.CODIGOFUNCCONTR, CE.CODIGOPERCALCULO, FL.CODIGOESTAB, FL.CLASSIFORGAN, CE.CODIGOEVENTO,"
    " E.CODIGOESTRUT, E.TIPOEVENTONUM AS TIPOEVENTO, E.DESCREVENTO, COALESCE(E.CODIGOPROCED, 0) AS CODIGOPROCED,"
    " CAST(COALESCE(E.REFEREVENTO, '0') AS INTEGER) AS REFEREVENTOEV, CE.VALOREVENTO,"
    " COALESCE(CE.BASEEVENTO, 0) AS BASEEVENTO, COALESCE(CE.REFEREVENTO, 0) AS REFEREVENTO, ";

constexpr const char* kSemRateio =
    "CAST(NULL AS INTEGER) AS CODIGOOUTEMP, CAST(NULL AS BIGINT) AS CODIGOCENTROCUSTO,"
    " CAST(NULL AS INTEGER) AS CODIGOPROFTIPOAULA, CE.VALOREVENTO AS VALOREVENTORATEIO,"
    " COALESCE(CE.BASEEVENTO, 0) AS BASEEVENTORATEIO, COALESCE(CE.REFEREVENTO, 0) AS REFEREVENTORATEIO";

constexpr const char* kExisteRateio =
    "EXISTS (SELECT 1 FROM CALCULORATEIO CR2 WHERE CR2.CODIGOEMPRESA = CE.CODIGOEMPRESA AND CR2.CODIGOPERCALCULO ="
    " CE.CODIGOPERCALCULO AND CR2.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR AND CR2.CODIGOEVENTO = CE.CODIGOEVENTO)";

// The structures whose events print even at zero value (INSS and IRRF of the
// payroll and of the vacation).
constexpr const char* kEstruturasZeradas = "'07.01.01', '07.01.02', '07.02.01', '07.02.02'";

const char* kParametros[] = {"pCodigoEmpresa", "pCodigoPerCalculo", "pCodigoGrupoProc", "pCodigoEmpresaFiltro",
                             "pUtilizaRateio"};

}  // namespace

bool EventoImprimeZerado(std::string_view codigoEstrut) {
  const std::string e = rtl::Trim(codigoEstrut);
  return e == "07.01.01" || e == "07.01.02" || e == "07.02.01" || e == "07.02.02";
}

TkrolDPCalculoEventoRateio::TkrolDPCalculoEventoRateio() {
  for (const char* nome : kParametros) FParams.Add(nome, Kpqclass::TTipoParam::Texto);
}

std::string TkrolDPCalculoEventoRateio::Condicoes(std::string_view alias) const {
  const std::string a(alias);
  const int grupo = rtl::StrToIntDef(rtl::Trim(FParams.GetValues("pCodigoGrupoProc")), 0);
  const std::string filtro = rtl::Trim(FParams.GetValues("pCodigoEmpresaFiltro"));
  std::string empresas;
  if (grupo != 0) {
    empresas = Kutildb::EmpresasGrupoCalculo(grupo, filtro, true);
  } else {
    empresas = filtro.empty() ? rtl::Trim(FParams.GetValues("pCodigoEmpresa")) : filtro;
  }
  const std::string periodos = rtl::Trim(FParams.GetValues("pCodigoPerCalculo"));
  const std::string condEmpresas = Kutilinclusao::FilterInterval(a + ".CODIGOEMPRESA", empresas, 1, true, 1);
  const std::string condPeriodos = Kutilinclusao::FilterInterval(a + ".CODIGOPERCALCULO", periodos, 1, true, 1);
  if (condEmpresas.empty() || condPeriodos.empty()) return " AND 1 = 0";
  return condEmpresas + condPeriodos;
}

void TkrolDPCalculoEventoRateio::Executar() {
  FDados.reset();
  FNumeroEventosFunc.reset();
  const std::string condicoes = Condicoes("CE");
  const bool rateio = rtl::Trim(FParams.GetValues("pUtilizaRateio")) == "1";

  const std::string deEventos =
      " FROM CALCULOEVENTO CE JOIN EVENTO E ON E.CODIGOEVENTO = CE.CODIGOEVENTO" + std::string(kLocal);
  // Only the normal calculation: a complementary one has its own reports.
  const std::string normal = " WHERE CE.COMPLEMENTAR = 0";
  std::string sql = "SELECT " + std::string(kColunasEvento) + kSemRateio + deEventos + normal + condicoes;
  if (rateio) {
    sql += " AND NOT " + std::string(kExisteRateio) + " UNION ALL SELECT " + kColunasEvento +
           "CR.CODIGOOUTEMP, CR.CODIGOCENTROCUSTO, CR.CODIGOPROFTIPOAULA, CR.VALOREVENTO, CR.BASEEVENTO,"
           " CR.REFEREVENTO" +
           deEventos +
           " JOIN CALCULORATEIO CR ON CR.CODIGOEMPRESA = CE.CODIGOEMPRESA AND CR.CODIGOPERCALCULO ="
           " CE.CODIGOPERCALCULO AND CR.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR AND CR.CODIGOEVENTO = CE.CODIGOEVENTO" +
           normal + condicoes;
  }
  sql += " ORDER BY 1, 2, 3, 6, 15, 16, 17";
  FDados = Kutildb::ExecutarSQL(sql);

  FNumeroEventosFunc = Kutildb::ExecutarSQL(
      "SELECT CE.CODIGOEMPRESA, FL.CODIGOESTAB, CE.CODIGOFUNCCONTR,"
      " CAST(SUM(CASE WHEN E.TIPOEVENTONUM IN (1, 2, 5) THEN 1 ELSE 0 END) AS INTEGER) AS NUMEROPROVENTOS,"
      " CAST(SUM(CASE WHEN E.TIPOEVENTONUM IN (3, 6) THEN 1 ELSE 0 END) AS INTEGER) AS NUMERODESCONTOS"
      " FROM CALCULOEVENTO CE JOIN EVENTO E ON E.CODIGOEVENTO = CE.CODIGOEVENTO" +
      std::string(kLocal) +
      " WHERE CE.COMPLEMENTAR = 0 AND CE.CODIGOEVENTO < 5000 AND (CE.VALOREVENTO <> 0 OR E.CODIGOESTRUT IN (" +
      kEstruturasZeradas + "))" + condicoes +
      " GROUP BY CE.CODIGOEMPRESA, FL.CODIGOESTAB, CE.CODIGOFUNCCONTR ORDER BY 1, 2, 3");
}

Db::TkClientDataSet* TkrolDPCalculoEventoRateio::FindComponent(std::string_view name) {
  if (rtl::SameText(name, "cdsDados")) return FDados.get();
  if (rtl::SameText(name, "cdsNumeroEventosFunc")) return FNumeroEventosFunc.get();
  return nullptr;
}

namespace {

void DefinirParametros(Kutilform::TkDMPowerParam& modulo, const Krwbasedll::TkrwBaseDll& relatorio, bool rateio) {
  auto& p = modulo.GetParams();
  p.Param("pCodigoEmpresa").SetAsString(relatorio.RepParam("pEmpresaAtiva"));
  p.Param("pCodigoPerCalculo").SetAsString(relatorio.RepParam("pCodigoPerCalculo"));
  p.Param("pCodigoGrupoProc").SetAsString(relatorio.RepParam("pCodigoGrupoProc"));
  p.Param("pCodigoEmpresaFiltro").SetAsString(relatorio.RepParam("pCodigoEmpresa"));
  p.Param("pUtilizaRateio").SetAsString(rateio ? "1" : "0");
}

}  // namespace

std::string CondicoesEventosCalculados(const Krwbasedll::TkrwBaseDll& relatorio, std::string_view alias) {
  TkrolDPCalculoEventoRateio provedor;
  DefinirParametros(provedor, relatorio, false);
  return provedor.Condicoes(alias);
}

TEventosCalculados CarregarEventosCalculados(const Krwbasedll::TkrwBaseDll& relatorio, bool rateio) {
  constexpr const char* kClasse = "TkrolDPCalculoEventoRateio";
  constexpr const char* kInstancia = "Relatorio";
  struct TLiberar {
    ~TLiberar() {
      try {
        Kutilform::DestruirDM(kClasse, kInstancia);
      } catch (...) {
      }
    }
  } liberar;
  auto* modulo = dynamic_cast<Kutilform::TkDMPowerParam*>(Kutilform::CriarDMNovo(kClasse, nullptr, kInstancia));
  if (modulo == nullptr) throw rtl::Exception(std::string("Provedor de dados não disponível: ") + kClasse);
  DefinirParametros(*modulo, relatorio, rateio);
  modulo->Executar();
  auto* dados = modulo->FindComponent("cdsDados");
  auto* numero = modulo->FindComponent("cdsNumeroEventosFunc");
  if (dados == nullptr || numero == nullptr)
    throw rtl::Exception("Provedor de dados sem os conjuntos cdsDados e cdsNumeroEventosFunc");
  return {Kutildb::CloneCDS(*dados), Kutildb::CloneCDS(*numero)};
}

void RegistrarTkrolDPCalculoEventoRateio() {
  Kutilform::RegistrarDM("TkrolDPCalculoEventoRateio",
                         [] { return std::make_unique<TkrolDPCalculoEventoRateio>(); });
}

namespace {
[[maybe_unused]] const bool registrado = (RegistrarTkrolDPCalculoEventoRateio(), true);
}  // namespace

}  // namespace Kroldpcalculoeventorateio
