#pragma once
// "Declaração de Inexistência de Dependentes para IR": one declaration
// (section 8) for every employee of the main query without a dependant still
// counting for income tax at the reference date; section 0 alone when nobody
// qualifies and the user asked for the empty page.
#include <string>

#include "report/Krwbasedll.h"

class TkrolORDeclInexistDepIRGraf : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;

  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
