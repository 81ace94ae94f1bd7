#pragma once
// "Folha de Assinaturas": one line per employee of the main query (section 8)
// under a company heading (sections 9 and 10), each company closed by
// section 11. Rows of one company are adjacent in the main query.
#include <string>

#include "report/Krwbasedll.h"

class TkrolORFuncAssinatura : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;

  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
