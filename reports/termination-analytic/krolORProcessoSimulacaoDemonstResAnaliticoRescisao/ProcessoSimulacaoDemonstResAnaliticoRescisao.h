#pragma once
// The simulation-process summary of termination events: the analytic
// summary for the terminations of a simulation process, whose averages
// always read the simulated data.
#include "VarianteAnalitica.h"

class TProcessoSimulacaoDemonstResAnaliticoRescisao : public Rescisao::TDemonstRescisaoBase {
 public:
  explicit TProcessoSimulacaoDemonstResAnaliticoRescisao(Krwclass::TkrwReport* ARep)
      : TDemonstRescisaoBase(ARep, Rescisao::VarianteAnalitica(true)) {}
  std::string Versao() override { return "[versao: 1.1.2.0]"; }
};
