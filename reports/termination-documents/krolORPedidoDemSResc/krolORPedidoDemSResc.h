#pragma once
// The resignation request from parameters: the notice typed on the panel
// (served or not, days, notice date) printed for every employee of the main
// query, with the payment date and hour.
#include <string>

#include "report/Krwbasedll.h"

namespace krolORPedidoDemSResc {

class TkrolORPedidoDemSResc : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORPedidoDemSResc(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.22.3]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};

}  // namespace krolORPedidoDemSResc
