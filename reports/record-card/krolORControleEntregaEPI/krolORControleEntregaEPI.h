#pragma once
// The protective-equipment delivery form: per employee of the main query and
// per copy one page, its heading followed by empty delivery lines down to
// the end of the page. Fewer than one copy counts as one.
#include "report/Engine.h"

class TkrolORControleEntregaEPI : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
