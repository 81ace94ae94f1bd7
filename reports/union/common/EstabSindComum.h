#pragma once
// What the establishment-per-union listings share: the company capital
// statement, the union configuration filters and the active-establishment
// filter. Free routines, so that each listing keeps its own report class.
#include <string>

#include "db/DataSet.h"
#include "rtl/DateTime.h"

namespace estabsind {

// Every company's capital stock summed over its establishments, ordered by
// company (the first column, which CapitalEmpresa finds rows by).
std::string SQLCapitalSocialEmpresa(const std::string& empresas);

// The company's capital from that result as "#,##0.00", "0,00" when it has
// no row. The result must be indexed by company code.
std::string CapitalEmpresa(Db::TkClientDataSet& capital, int empresa);

// The company, establishment and union selections as conditions, each with
// its own leading AND (empty for a blank selection).
std::string FiltrosEstabSind(const std::string& empresas, const std::string& estabs, const std::string& sinds,
                             const std::string& colEmpresa, const std::string& colEstab,
                             const std::string& colSind);

// Keeps the establishments active at the date: started on or before it and
// not closed before it. An open establishment has no end date, so a null end
// counts as open (a plain comparison would drop every open establishment).
void FiltrarEstabAtivos(Db::TkClientDataSet& ds, rtl::TDateTime data);

// The establishment's short name as printed after its name: " (short)", or
// nothing when it has none.
std::string ApelidoEntreParenteses(const std::string& apelido);

// A money column of the current row as "#,##0.00".
std::string Valor(Db::TkClientDataSet& ds, int campo);

}  // namespace estabsind
