#pragma once
// TkrolORFuncAniversario: the employees whose birthdays the main query
// selects for a period, grouped and counted as the admitted and dismissed
// employees listing groups them; the period is shown with the issue date's
// year.
#include <string>

#include "report/Krwbasedll.h"

class TkrolORFuncAniversario : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
