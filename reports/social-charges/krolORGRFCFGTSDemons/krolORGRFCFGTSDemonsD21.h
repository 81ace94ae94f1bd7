/*
 * Declares a report whose only logic of its own is the row loop in ImprimirInterno; the parameter
 * events have empty bodies, so editing a parameter triggers nothing here.
 */
#pragma once
// The GRFC statement: one section per row of the main query.
#include <string>

#include "report/Krwbasedll.h"

class TkrolORGRFCFGTSDemons : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORGRFCFGTSDemons(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.1.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
