#pragma once
// "Comunicação de Férias Coletivas ao MTE": the letter to the labour ministry
// announcing collective vacation, once per establishment (pSetor 1, from the
// first of its consecutive rows) or per org-chart unit row (2), in copies,
// dated in words, naming the company by its punctuated registration; a
// vacation period missing a date or ending before it starts is refused.
#include <string>

#include "report/Krwbasedll.h"

class TkrolORFeriasColetMTE : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORFeriasColetMTE(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
