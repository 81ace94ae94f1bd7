/*
 * Keeps a panel consistent with its batch field: one part reacts to a change of the field by
 * switching the other parameters, the other restricts what its lookup offers through a callback
 * that extends the filter text.
 */
#include "SelecaoLote.h"

#include "rtl/SysUtils.h"

namespace Rescisao {

namespace {
bool NaLista(const std::string& nome, std::initializer_list<std::string_view> lista) {
  for (auto n : lista)
    if (rtl::SameText(nome, n)) return true;
  return false;
}
}  // namespace

void FiltroOrigemLote(std::string& filtro, bool simulado) {
  // An existing condition is kept and joined with AND; an empty filter receives the origin
  // condition alone.
  if (!filtro.empty()) filtro += " AND ";
  filtro += simulado ? " (Origem = -1)" : " (Origem <> -1)";
}

bool AplicarSelecaoLote(Kpqclass::TkpqPowerParam& params, Kfracontrole::TkFraControle* sender,
                        Kpqclass::TkpqParamItem* item, std::initializer_list<std::string_view> isentos,
                        std::initializer_list<std::string_view> opcionais) {
  if (item == nullptr || !rtl::SameText(item->NomeParam(), "pLote")) return false;
  const auto* controle = sender != nullptr ? sender : item->ControleParam();
  const std::string texto = controle != nullptr ? controle->GetAsString() : item->GetAsString();
  const bool lote = !rtl::Trim(texto).empty();
  for (int i = 0; i < params.GetCount(); ++i) {
    auto& p = params.GetParams(i);
    // The loop also meets pLote itself, so isentos has to name it, or choosing a batch would
    // disable and empty the very field just filled.
    if (NaLista(p.NomeParam(), isentos)) continue;
    params.EdEnabledField(p.NomeParam(), !lote);
    if (lote && p.ControleParam() != nullptr) p.ControleParam()->SetAsString("");
    if (NaLista(p.NomeParam(), opcionais)) params.EdRequiredField(p.NomeParam(), !lote);
  }
  // Set after the loop, which may have emptied this parameter's control along with the others.
  if (auto* comLote = params.ParamUnCheck("pComLote")) comLote->SetAsString(lote ? "1" : "0");
  return true;
}

void LigarFiltroOrigemLote(Kpqclass::TkpqPowerParam& params, const void* dono, const bool& simulado) {
  auto* lote = dynamic_cast<Kfracontrole::TkFraCtrlNDLinkEdit*>(params.EdFindFieldControl("pLote"));
  if (lote == nullptr) throw rtl::Exception("Conversão de classe inválida: pLote não é um campo de consulta");
  // The callback keeps the address, not the value, so a later change of the flag is seen; the flag
  // must outlive the hook.
  const bool* flag = &simulado;
  lote->OnDepoisCriarFiltro.Set(dono, [flag](Kfracontrole::TkFraCtrlNDLinkEdit*, std::string& filtro) {
    FiltroOrigemLote(filtro, *flag);
  });
}

}  // namespace Rescisao
