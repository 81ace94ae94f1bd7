/*
 * Sets up the report for the base class: it creates the MascEvento object, extends the panel
 * set-up and hands the printing to a separate run object, while the three parameter handlers do
 * nothing.
 */
#include "krolORRelacaoCalculoCompleta.h"

#include "krolORRelacaoCalculoCompletaExecucao.h"

TkrolORRelacaoCalculoCompleta::TkrolORRelacaoCalculoCompleta(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {
  MascEvento = std::make_unique<Krolomascevento::TrolOMascEvento>();
}

TkrolORRelacaoCalculoCompleta::~TkrolORRelacaoCalculoCompleta() { MascEvento.reset(); }

std::string TkrolORRelacaoCalculoCompleta::Versao() { return "[versao: 1.0.28.0]"; }

void TkrolORRelacaoCalculoCompleta::DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) {}
void TkrolORRelacaoCalculoCompleta::DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) {}
void TkrolORRelacaoCalculoCompleta::DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) {}

void TkrolORRelacaoCalculoCompleta::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  Krwutilapp::AvisosArredondamento(AParent);
}

void TkrolORRelacaoCalculoCompleta::ImprimirInterno() {
  // The run object is local, so each printing starts with new state and nothing accumulated
  // carries over to the next.
  RelacaoCalculoCompleta::TExecucaoCompleta execucao(*this);
  execucao.Executar();
}
