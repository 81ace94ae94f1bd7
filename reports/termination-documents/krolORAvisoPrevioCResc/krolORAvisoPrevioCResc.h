#pragma once
// The employer's notice letter from a termination record: one letter per
// termination of the main query, with the notice paragraphs of its kind, the
// options of reduced working time and the payment date and hour.
#include <string>

#include "report/Krwbasedll.h"

class TkrolORAvisoPrevioCResc : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORAvisoPrevioCResc(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.28.0]"; }
  void ImprimirInterno() override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void PrepararCarta();
};
