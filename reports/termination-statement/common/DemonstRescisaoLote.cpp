// Batch selection of the analytic statements: choosing a batch of
// terminations in "pLote" disables the other selections of the panel and
// empties them; clearing it enables them again. "pComLote" tells the run
// whether a batch is chosen.
#include "DemonstRescisao.h"
#include "rtl/SysUtils.h"

namespace Rescisao {

namespace {
// The parameters a batch leaves as they are ("oStep_1" is listed twice in
// the system's own list).
const std::initializer_list<std::string_view> kIsentosDoLote = {
    "pLote", "pEmpresaAtiva", "oStep_1", "pDemonstMed", "pDetalharFaltas",
    "pTipoEvento", "pCopias", "oStep_1", "pSepararEv64_66_67"};
}  // namespace

void TDemonstRescisaoBase::DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) {
  if (!FVariante.SelecaoPorLote || AParam == nullptr || !rtl::SameText(AParam->NomeParam(), "pLote")) return;
  auto& params = GetParams();
  const auto* controle = Sender != nullptr ? Sender : AParam->ControleParam();
  const std::string texto = controle != nullptr ? controle->GetAsString() : AParam->GetAsString();
  const bool lote = !rtl::Trim(texto).empty();
  for (int i = 0; i < params.GetCount(); ++i) {
    auto& item = params.GetParams(i);
    bool isento = false;
    for (auto nome : kIsentosDoLote) isento = isento || rtl::SameText(item.NomeParam(), nome);
    if (isento) continue;
    params.EdEnabledField(item.NomeParam(), !lote);
    if (lote && item.ControleParam() != nullptr) item.ControleParam()->SetAsString("");
  }
  if (auto* comLote = params.ParamUnCheck("pComLote")) comLote->SetAsString(lote ? "1" : "0");
}

}  // namespace Rescisao
