#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/Variant.h"

namespace Krolsfuncoes_u {
namespace {

rtl::Variant OpcaoEmVigor(const char* coluna, int codigoEmpresa, rtl::TDateTime data) {
  auto ds = Kutildb::ExecutarSQL(std::string("SELECT ") + coluna +
                                     " AS VALOR FROM CFGEMPRESAROLOPCAO WHERE CODIGOEMPRESA = :E AND DATAOPCAO <= :D "
                                     "AND PORTEEMP IS NOT NULL ORDER BY DATAOPCAO DESC",
                                 Kutildb::TValoresNomeados{{"E", codigoEmpresa}, {"D", rtl::Variant(data)}}, true, false, 1);
  return ds->IsEmpty() ? rtl::Variant::Null() : ds->FieldByName("VALOR").AsVariant();
}

}  // namespace

int PegarQuebraGPS(int codigoEmpresa, rtl::TDateTime data) {
  rtl::Variant v = OpcaoEmVigor("COALESCE(QUEBRAGPS, 0)", codigoEmpresa, data);
  return v.IsNull() ? 0 : v.AsInteger();
}

double PegarPercParteEmpresa(int, int, rtl::TDateTime, int, int porte, std::string_view, bool) {
  if (porte == 2 || porte == 3 || porte == 6) return 0;
  auto ds = Kutildb::ExecutarSQL("SELECT COALESCE(MAX(VALOR), 0) AS VALOR FROM RELCALCREGRA WHERE NUMREGRA = 454");
  return ds->FieldByName("VALOR").AsFloat();
}

}  // namespace Krolsfuncoes_u
