/*
 * Ties a field to a dictionary name when one is given, then asks the shared dictionary for the
 * caption of the field's text.
 */
#include "PegarTextoDicionario.h"

#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/StrUtils.h"

namespace AnnualReturns {

std::string PegarTextoDicionario(const Db::TField& campo, std::string_view nomeDicionario) {
  auto& dicionario = Krolsfuncoes_u::Dicionario();
  if (!rtl::Trim(nomeDicionario).empty()) dicionario.DefinirCampo(campo, nomeDicionario);
  return dicionario.PegarNomeValores(campo, rtl::Variant(campo.AsString()));
}

}  // namespace AnnualReturns
