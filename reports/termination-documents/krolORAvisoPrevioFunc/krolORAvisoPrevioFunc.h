#pragma once
// The employee's notice letter: the letter by which an employee gives notice
// to the employer, printed in the chosen number of copies per row, with the
// notice days written out in words.
#include <string>

#include "report/Krwbasedll.h"

class TkrolORAvisoPrevioFunc : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORAvisoPrevioFunc(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
