// Service time and current union of a contract, as the notice-period
// look-ups read them.
#include <cmath>

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/Variant.h"

namespace Krolsfuncoes_u {

int CalcularTempoServicoEmDias(int, int, rtl::TDateTime d1, rtl::TDateTime d2) {
  const double dias = std::floor(static_cast<double>(d2)) - std::floor(static_cast<double>(d1)) + 1;
  return dias < 0 ? 0 : static_cast<int>(dias);
}

int BuscarCodigoSindicatoFuncionarioAtual(int codigoEmpresa, int codigoFuncContr) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT CODIGOSIND FROM FUNCSINDICATO WHERE CODIGOEMPRESA = :E AND CODIGOFUNCCONTR = :C "
      "ORDER BY DATAINICIAL DESC",
      Kutildb::TValoresNomeados{{"E", codigoEmpresa}, {"C", codigoFuncContr}}, true, false, 1);
  return ds->IsEmpty() ? 0 : ds->FieldByName("CODIGOSIND").AsInteger();
}

}  // namespace Krolsfuncoes_u
