#pragma once
// Comunicado de término do contrato de experiência (empregado): the experience-contract letter printed from
// the definition, citing the end date of the experience period or of its extension.
#include <string>

#include "report/Krwbasedll.h"

class TkrolORContratoExpSRescFunc : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORContratoExpSRescFunc(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.26.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
