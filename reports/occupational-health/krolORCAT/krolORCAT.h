#pragma once
// "CAT - Comunicação de Acidente de Trabalho": one form (sections 8 to 15)
// per accident row of the main query, with the variables the form derives
// from the row: the employee's mother, death and retirement marks, the
// occupation, urban or rural employment, the hour of the accident and the
// hours worked before it, the last day worked, the municipality of the
// accident and the description cut to the form's 340 characters. Rows of one
// employee share a page; the next employee starts a new one.
#include <string>

#include "report/Krwbasedll.h"

class TkrolORCAT : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
