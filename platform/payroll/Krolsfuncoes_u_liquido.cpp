// The bank data of a contract, as the net listings show them.
#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/StrUtils.h"

namespace Krolsfuncoes_u {

std::string RetornarDadosBancariosContrato(int codigoEmpresa, int codigoFuncContr) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT F.CODIGOBANCO, F.NUMEROAGENCIA, A.DIGITOAGENCIA, F.NUMEROCONTA, F.DIGITOCONTA FROM FUNCCONTRATO F "
      "LEFT JOIN AGENCIA A ON A.CODIGOBANCO = F.CODIGOBANCO AND A.NUMEROAGENCIA = F.NUMEROAGENCIA "
      "WHERE F.CODIGOEMPRESA = :pCodigoEmpresa AND F.CODIGOFUNCCONTR = :pCodigoFuncContr",
      rtl::VarArrayOf({codigoEmpresa, codigoFuncContr}));
  if (ds->Eof()) return {};
  auto texto = [&](const char* campo) { return rtl::Trim(ds->FieldByName(campo).AsString()); };
  const std::string banco = texto("CODIGOBANCO");
  if (banco.empty()) return {};
  auto comDigito = [](const std::string& numero, const std::string& digito) {
    return digito.empty() ? numero : numero + "-" + digito;
  };
  std::string out = "Banco: " + banco;
  if (!texto("NUMEROAGENCIA").empty()) out += " Ag.: " + comDigito(texto("NUMEROAGENCIA"), texto("DIGITOAGENCIA"));
  if (!texto("NUMEROCONTA").empty()) out += " C/C: " + comDigito(texto("NUMEROCONTA"), texto("DIGITOCONTA"));
  return out;
}

}  // namespace Krolsfuncoes_u
