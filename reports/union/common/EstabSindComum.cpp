/*
 * Shared helpers that build SQL and filter text, narrow a dataset to establishments active on a
 * date, and format amounts and names. CapitalEmpresa looks up the CAPITALSOCIAL column that the
 * query of SQLCapitalSocialEmpresa yields per company.
 */
#include "EstabSindComum.h"

#include "db/Kutilinclusao.h"
#include "payroll/Kutil.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

namespace estabsind {

// The field is found by position, so changing the column order of the select changes what is
// printed.
std::string Valor(Db::TkClientDataSet& ds, int campo) {
  return rtl::FormatFloat("#,##0.00", ds.Fields(campo).AsFloat());
}

std::string SQLCapitalSocialEmpresa(const std::string& empresas) {
  // An empty list drops the whole WHERE, and all companies are summed.
  const std::string filtro = empresas.empty()
                                 ? std::string()
                                 : "WHERE " + Kutilinclusao::FilterInterval("CODIGOEMPRESA", empresas, 1);
  return rtl::StringReplace(
      "select CODIGOEMPRESA , CAST(SUM(CAPITALSOCIAL) AS NUMERIC(16,2)) CAPITALSOCIAL from ESTAB  %s group "
      "by "
      "CODIGOEMPRESA order by 1",
      "%s",
      filtro);
}

std::string CapitalEmpresa(Db::TkClientDataSet& capital, int empresa) {
  // A company without a row shows zero instead of failing.
  if (!capital.FindKey({rtl::Variant(empresa)})) return "0,00";
  return rtl::FormatFloat("#,##0.00", capital.FieldByName("CAPITALSOCIAL").AsFloat());
}

std::string FiltrosEstabSind(const std::string& empresas, const std::string& estabs, const std::string& sinds,
                             const std::string& colEmpresa, const std::string& colEstab,
                             const std::string& colSind) {
  return Kutilinclusao::FilterInterval(colEmpresa, empresas, 1, true) +
         Kutilinclusao::FilterInterval(colEstab, estabs, 1, true) +
         Kutilinclusao::FilterInterval(colSind, sinds, 1, true);
}

void FiltrarEstabAtivos(Db::TkClientDataSet& ds, rtl::TDateTime data) {
  const std::string d = Kutil::ValorParaFiltro(rtl::Variant(data), Db::ftDate);
  // Both ends count: an establishment closed on 31/01 is still active that day and out on 01/02.
  ds.SetFilter("DATAINICIOATIV <= " + d + " and (DATAENCERATIV >= " + d + " or DATAENCERATIV IS NULL)");
  ds.SetFiltered(true);
}

std::string ApelidoEntreParenteses(const std::string& apelido) {
  const std::string a = rtl::Trim(apelido);
  // The leading space lets callers append the result directly; a blank name adds nothing.
  return a.empty() ? std::string() : " (" + a + ")";
}

}  // namespace estabsind
