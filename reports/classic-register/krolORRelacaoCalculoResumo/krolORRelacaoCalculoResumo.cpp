/*
 * Prepares the panel's order list and starts the run, whose state lives in a local TExecucaoResumo
 * that is destroyed as soon as the print ends or throws.
 */
#include "krolORRelacaoCalculoResumo.h"

#include "krolORRelacaoCalculoResumoExecucao.h"

void TkrolORRelacaoCalculoResumo::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  Krwutilapp::AvisosArredondamento(AParent);
  if (auto* combo =
          dynamic_cast<Kfracontrole::TkFraCtrlNDComboBox*>(GetParams().EdFindFieldControl("oStep_1"))) {
    combo->RemoverItem("Nenhum");
    combo->RemoverItem("Personalizar");
  }
}

void TkrolORRelacaoCalculoResumo::ImprimirInterno() {
  RelacaoCalculoResumo::TExecucaoResumo execucao(*this);
  execucao.Executar();
}
