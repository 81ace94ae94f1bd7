/*
 * Chooses between two name columns on the current row of the main dataset and hands the result to
 * one report variable.
 */
#include "PreparaNomeFuncSocial.h"

#include <string>

#include "db/DataSet.h"
#include "rtl/StrUtils.h"

namespace Ferias {

void PreparaNomeFuncionario(Krwbasedll::TkrwBaseDll& rep, std::string_view variavel) {
  auto& ds = *rep.DataSetPrincipal();
  std::string nome = ds.FieldByName("NOMEFUNC").AsString();
  // FindField returns null for an absent column, so the optional one is tested before it is read.
  if (auto* social = ds.FindField("NOMESOCIAL"); social != nullptr && !rtl::Trim(social->AsString()).empty())
    nome = social->AsString();
  rep.RepParam(variavel, nome);
}

}  // namespace Ferias
