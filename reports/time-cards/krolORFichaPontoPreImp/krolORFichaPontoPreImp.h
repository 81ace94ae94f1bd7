#pragma once
// TkrolORFichaPontoPreImp: one label per employee of the main query on card
// stock: the competence month and year in words and the schedule's entry,
// exit, interval and weekly rest; the day lines are on the stock itself.
#include <string>

#include "report/Krwbasedll.h"

class TkrolORFichaPontoPreImp : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
