/*
 * Answers questions about a company's settings on a given date and splits the base of event 5043
 * into digits. The dated lookups share one pattern: keep rows dated on or before the limit, sort
 * newest first and read the first row. When nothing applies they fall back to 0, whereas the digit
 * conversion throws on a value it cannot represent.
 */
#include <cmath>

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

namespace Krolsfuncoes_u {
namespace {

// The coluna text becomes part of the SQL, so it must be an expression written in the code; only
// company and date are bound. Rows without PORTEEMP are passed over even when they are the newest.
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

// For porte 2, 3 and 6 the answer is 0 without a query. Otherwise COALESCE takes the newest GPS
// rate, then the highest value of rule 454, then 0. RDB$DATABASE holds a single row in Firebird,
// so there is a row to read even when both subqueries find nothing.
double PegarPercParteEmpresa(int codigoEmpresa, int, rtl::TDateTime data, int, int porte, std::string_view, bool) {
  if (porte == 2 || porte == 3 || porte == 6) return 0;
  auto ds = Kutildb::ExecutarSQL(
      "SELECT COALESCE((SELECT FIRST 1 G.PERCPARTEEMP FROM GPS G WHERE G.CODIGOEMPRESA = :E AND G.CODIGOTABGPS = 1 "
      "AND G.DATAINICIAL <= :D ORDER BY G.DATAINICIAL DESC), "
      "(SELECT MAX(R.VALOR) FROM RELCALCREGRA R WHERE R.NUMREGRA = 454), 0) AS VALOR FROM RDB$DATABASE",
      Kutildb::TValoresNomeados{{"E", codigoEmpresa}, {"D", rtl::Variant(data)}});
  return ds->FieldByName("VALOR").AsFloat();
}

// The limit is the end of the month, so a record starting on the 20th already counts for that
// month.
int PegarUltimoRateioCompet(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime mes) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT CODIGOOUTEMP FROM FUNCRATEIO WHERE CODIGOEMPRESA = :E AND CODIGOFUNCCONTR = :C AND DATAINICIAL <= :D "
      "ORDER BY DATAINICIAL DESC",
      Kutildb::TValoresNomeados{{"E", codigoEmpresa}, {"C", codigoFuncContr}, {"D", rtl::Variant(rtl::EndOfTheMonth(mes))}},
      true, false, 1);
  return ds->IsEmpty() ? 0 : ds->FieldByName("CODIGOOUTEMP").AsInteger();
}

rtl::TkWordArray ConverterDoubleParaAvosNaCompet(double baseEvento) {
  // The small addition keeps a value stored just under a whole number, such as 11.9999999, from
  // dropping to 11.
  const double inteiro = std::floor(baseEvento + 1e-6);
  if (inteiro < 0 || inteiro >= 1e12) throw rtl::Exception("Base do evento 5043 inválida: " + rtl::FloatToStr(baseEvento));
  auto n = static_cast<long long>(inteiro);
  rtl::TkWordArray avos(12, 0);
  // Fills from the last digit backwards, leaving leading zeros in place: 100000000012 gives 1,
  // nine zeros, 1, 2. Each digit must be 0 to 3.
  for (int i = 11; i >= 0; --i, n /= 10) {
    const auto d = static_cast<unsigned short>(n % 10);
    if (d > 3) throw rtl::Exception("Base do evento 5043 inválida: " + rtl::FloatToStr(baseEvento));
    avos[static_cast<size_t>(i)] = d;
  }
  return avos;
}

}  // namespace Krolsfuncoes_u
