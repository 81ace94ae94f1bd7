/*
 * Writes the civil name into a report variable first, so a missing or blank social name needs no
 * fallback branch.
 */
#include "NomeFuncionario.h"

#include "db/DataSet.h"
#include "rtl/StrUtils.h"

namespace Ferias {

void PreparaNomeFuncionario(Krwbasedll::TkrwBaseDll& relatorio) {
  auto& ds = *relatorio.DataSetPrincipal();
  relatorio.Rep()->SetValues("pNomeFuncSocial", ds.FieldByName("NOMEFUNC").AsString());
  if (Db::TField* social = ds.FindField("NOMESOCIAL")) {
    const std::string nome = social->AsString();
    // Trimming serves only the test: "  " leaves the civil name, while " Ana " is set with its
    // spaces.
    if (!rtl::Trim(nome).empty()) relatorio.Rep()->SetValues("pNomeFuncSocial", nome);
  }
}

}  // namespace Ferias
