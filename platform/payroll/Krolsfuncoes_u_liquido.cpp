// The bank data of a contract, as the net listings show them.
#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/DadosBancariosEmpresa.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/StrUtils.h"

namespace Krolsfuncoes_u {

namespace {

// The WHERE clause stays last so that a caller can append a further AND condition. The LEFT JOIN
// keeps contracts whose agency has no AGENCIA row; they only lack the agency digit.
const char* const kSqlDadosBancarios =
    "SELECT F.CODIGOFUNCCONTR, F.CODIGOBANCO, F.NUMEROAGENCIA, A.DIGITOAGENCIA, F.NUMEROCONTA, F.DIGITOCONTA "
    "FROM FUNCCONTRATO F LEFT JOIN AGENCIA A ON A.CODIGOBANCO = F.CODIGOBANCO AND A.NUMEROAGENCIA = "
    "F.NUMEROAGENCIA WHERE F.CODIGOEMPRESA = :pCodigoEmpresa";

// The text of the current row of a read of kSqlDadosBancarios.
std::string TextoDadosBancarios(Db::TkClientDataSet& ds) {
  auto texto = [&](const char* campo) { return rtl::Trim(ds.FieldByName(campo).AsString()); };
  const std::string banco = texto("CODIGOBANCO");
  // Without a bank the whole text is empty, even if an agency or account is filled in.
  if (banco.empty()) return {};
  auto comDigito = [](const std::string& numero, const std::string& digito) {
    return digito.empty() ? numero : numero + "-" + digito;
  };
  // With bank 1, agency 23 digit 4 and account 567 without digit, the result is "Banco: 1 Ag.:
  // 23-4 C/C: 567".
  std::string out = "Banco: " + banco;
  if (!texto("NUMEROAGENCIA").empty()) out += " Ag.: " + comDigito(texto("NUMEROAGENCIA"), texto("DIGITOAGENCIA"));
  if (!texto("NUMEROCONTA").empty()) out += " C/C: " + comDigito(texto("NUMEROCONTA"), texto("DIGITOCONTA"));
  return out;
}

}  // namespace

std::string RetornarDadosBancariosContrato(int codigoEmpresa, int codigoFuncContr) {
  auto ds = Kutildb::ExecutarSQL(std::string(kSqlDadosBancarios) + " AND F.CODIGOFUNCCONTR = :pCodigoFuncContr",
                                 rtl::VarArrayOf({codigoEmpresa, codigoFuncContr}));
  if (ds->Eof()) return {};
  return TextoDadosBancarios(*ds);
}

// Reads a whole company in one query and answers later calls for it from FTextos, so a listing
// does not query per contract. Asking for another company clears the map, which ends the life of
// references returned earlier.
const std::string& TDadosBancariosEmpresa::Texto(int codigoEmpresa, int codigoFuncContr) {
  if (!FLida || codigoEmpresa != FEmpresa) {
    FTextos.clear();
    auto ds = Kutildb::ExecutarSQL(kSqlDadosBancarios, rtl::VarArrayOf({codigoEmpresa}));
    for (ds->First(); !ds->Eof(); ds->Next())
      FTextos.emplace(ds->FieldByName("CODIGOFUNCCONTR").AsInteger(), TextoDadosBancarios(*ds));
    FEmpresa = codigoEmpresa;
    FLida = true;
  }
  // Static because the method returns a reference, which must outlive the call when the contract
  // is not found.
  static const std::string vazio;
  const auto it = FTextos.find(codigoFuncContr);
  return it == FTextos.end() ? vazio : it->second;
}

}  // namespace Krolsfuncoes_u
