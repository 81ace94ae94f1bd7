#pragma once
// "Comunicação de Férias Coletivas ao sindicato": the letter to each union of
// the selected employees announcing collective vacation, in copies, naming
// the active company.
#include <string>

#include "report/Krwbasedll.h"

class TkrolORFeriasColetSind : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORFeriasColetSind(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
