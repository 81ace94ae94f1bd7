#pragma once
// TkrolOREscalas: one line per schedule of the main query with its monthly,
// weekly and daily loads (minutes) written as hours, centesimal when the host
// setting "gHoraCent" is exactly "True".
#include <string>

#include "report/Krwbasedll.h"

class TkrolOREscalas : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
