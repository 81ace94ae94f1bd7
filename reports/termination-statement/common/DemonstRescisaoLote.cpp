// Batch selection of the analytic statements: choosing a batch of
// terminations in "pLote" disables the other selections of the panel and
// empties them; clearing it enables them again. "pComLote" tells the run
// whether a batch is chosen.
//
// The batch also decides which tables the run reads: the selection empties
// "pSimulado" and "pReintegracao", and a batch of a simulation process (its
// ORIGEM is -1) lives in the simulation tables. When every batch of the
// selection is a simulation process the run reads the simulation tables;
// otherwise (real batches, a mixed selection, no such batch) it reads the
// tables the flags name, the real ones once the batch has emptied them.
#include "DemonstRescisao.h"
#include "SelecaoLote.h"
#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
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
  if (!FVariante.SelecaoPorLote) return;
  AplicarSelecaoLote(GetParams(), Sender, AParam, kIsentosDoLote);
}

void TDemonstRescisaoBase::AplicarOrigemDoLote() {
  if (!FVariante.SelecaoPorLote) return;
  auto& params = GetParams();
  const auto* lote = params.ParamUnCheck("pLote");
  const std::string selecao = lote != nullptr ? rtl::Trim(lote->GetAsString()) : std::string();
  if (selecao.empty()) return;
  // FilterInterval refuses any selection that is not a list of codes; such a
  // selection is left to the main query's filter, which reports it.
  std::string condicao;
  try {
    condicao = Kutilinclusao::FilterInterval("CODIGOLOTE", selecao, 1, false, 0);
  } catch (const Kutilinclusao::EFiltroInvalido&) {
    return;
  }
  auto origens = Kutildb::ExecutarSQL("SELECT MIN(ORIGEM), MAX(ORIGEM) FROM LOTERESCISAO WHERE " + condicao);
  if (origens->Fields(0).IsNull() || origens->Fields(0).AsInteger() != -1 || origens->Fields(1).AsInteger() != -1)
    return;
  params.Param("pSimulado").SetAsInteger(1);
  params.Param("pReintegracao").SetAsInteger(0);
}

}  // namespace Rescisao
