#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/SysUtils.h"

namespace Krolsfuncoes_u {

bool EhEmpresaTransferidaEscritorio(std::string_view codigoEmpresa, std::string_view codigoEstab) {
  int empresa = 0, estab = 0;
  if (!rtl::TryStrToInt(rtl::Trim(codigoEmpresa), empresa) || !rtl::TryStrToInt(rtl::Trim(codigoEstab), estab))
    return false;
  auto ds = Kutildb::ExecutarSQL(
      "SELECT COUNT(*) AS N FROM EMPRESA E LEFT JOIN ESTAB ES ON ES.CODIGOEMPRESA = E.CODIGOEMPRESA AND "
      "ES.CODIGOESTAB = :S WHERE E.CODIGOEMPRESA = :E AND (E.TRANSFERIDAESCRITORIO = 1 OR "
      "ES.TRANSFERIDAESCRITORIO = 1)",
      Kutildb::TValoresNomeados{{"S", estab}, {"E", empresa}});
  return ds->FieldByName("N").AsInteger() > 0;
}

}  // namespace Krolsfuncoes_u
