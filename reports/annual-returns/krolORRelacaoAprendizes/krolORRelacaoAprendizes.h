#pragma once
// The apprentices of the main query with their age, company by company: each
// company closes with a line naming its responsible person, and a new page
// follows when another company comes. Rows of company code 0 never close a
// company. The definition takes as apprentices the contracts of eSocial
// category 103 active at its date; the age is on today's date.
#include "report/Engine.h"

class TkrolORRelacaoAprendizes : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.24.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
