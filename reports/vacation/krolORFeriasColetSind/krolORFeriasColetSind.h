#pragma once
// "Comunicação de Férias Coletivas ao sindicato": the letter of each selected
// company to each union of its selected employees announcing collective
// vacation, in copies, naming the company and its punctuated CNPJ as the
// ministry's letter does; a vacation period missing a date or ending before
// it starts is refused. The active company still goes into pControleCustoEmpresa for
// the callers that read it; the letter never prints a company code.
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
