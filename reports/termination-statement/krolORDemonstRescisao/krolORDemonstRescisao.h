#pragma once
// The termination statement: real, simulated and reinstated terminations with
// their events in three orderings, totals and net-pay check.
#include "DemonstRescisao.h"

class TkrolORDemonstRescisao : public Rescisao::TDemonstRescisaoBase {
 public:
  explicit TkrolORDemonstRescisao(Krwclass::TkrwReport* ARep)
      : TDemonstRescisaoBase(ARep, Rescisao::TVarianteRescisao{}) {}
  std::string Versao() override { return "[versao: 1.1.2.0]"; }
};
