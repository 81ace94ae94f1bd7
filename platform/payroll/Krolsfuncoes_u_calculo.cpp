#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/Kpqclass.h"
#include "rtl/SysUtils.h"

namespace Krolsfuncoes_u {

double GetDeducaoPorDependenteIRRF(rtl::TDateTime data) {
  if (data.Val == 0) return 0;
  auto ds = Kutildb::ExecutarSQL(
      "SELECT FIRST 1 DEDUCAODEPEND FROM FAIXAIRRF WHERE TIPOTABELA = 1 AND DATAINICIAL = (SELECT MAX(F2.DATAINICIAL) "
      "FROM FAIXAIRRF F2 WHERE F2.TIPOTABELA = 1 AND F2.DATAINICIAL <= :D) ORDER BY LIMITEATE",
      rtl::Variant(data));
  return ds->IsEmpty() ? 0 : ds->FieldByName("DEDUCAODEPEND").AsFloat();
}

int PegarQuebraGPS(int codigoEmpresa, rtl::TDateTime data) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT QUEBRAGPS FROM CFGEMPRESAROLOPCAO WHERE CODIGOEMPRESA = :E AND DATAOPCAO <= :D "
      "ORDER BY DATAOPCAO DESC, DATAINICIAL DESC",
      Kutildb::TValoresNomeados{{"E", codigoEmpresa}, {"D", rtl::Variant(data)}});
  return ds->IsEmpty() ? 0 : ds->FieldByName("QUEBRAGPS").AsInteger();
}

double ValidarValorNegativo(double x) { return x >= 0 ? x : 0; }

std::string FiltroPeriodoCalculo(std::string_view codigoPerCalculo) {
  int codigo = 0;
  if (!rtl::TryStrToInt(rtl::Trim(std::string(codigoPerCalculo)), codigo)) {
    throw Kpqclass::EkParam(nullptr, "Valor inválido para o parâmetro pCodigoPerCalculo: \"" +
                                         std::string(codigoPerCalculo) + "\"");
  }
  return "CodigoPerCalculo = " + rtl::IntToStr(codigo);
}

}  // namespace Krolsfuncoes_u
