#pragma once
// "Relação de Líquidos de Rescisão": one line per termination of the main
// query with its net value (event 5020), optionally converted into another
// currency, sorted and grouped by company, establishment and org chart, with
// a header when a group opens and a total when it closes. Real or simulated
// terminations ("pSimulado"); the panel may pick a batch of collective
// terminations instead of the other selections.
//
// Decisions:
// - The batch lookup's filter and the answer to a change of "pLote" are the
//   termination statements' routines; names are compared without regard to
//   case, so "pCodigoMoeda" and "poStep_1" (listed as "pCodigomoeda" and
//   "pOstep_1") stay enabled when a batch is chosen.
// - The workplace (establishment and org-chart unit) is the one in force at
//   the termination date, put in the rows by the termination listings'
//   routine (LocalRescisao.h).
// - The quotation is the platform's (one per run, at the first sorted row's
//   termination or payment date).
#include "report/Engine.h"

namespace krolORLiquidoRescisao {

class TkrolORLiquidoRescisao : public Krwbasedll::TkrwBaseDll {
 public:
  // Clears only the second panel flag of "pComLote"; the first stays as the
  // definition has it.
  explicit TkrolORLiquidoRescisao(Krwclass::TkrwReport* ARep);

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  bool Simulado() const { return FSimulado; }

 private:
  bool LerSimulado() const;
  bool FSimulado = false;
};

}  // namespace krolORLiquidoRescisao
