#pragma once
// The hours compensation agreement: one agreement per "Grupo" of the main
// query (its rows adjacent, one row per schedule line), with the employee's
// schedule day by day split into weeks or as one summary text.
#include <string>

#include "ContratoEscala.h"

class TkrolORAcordoCompHoraGraf : public Contratos::TkrolContratoEscala {
 public:
  using TkrolContratoEscala::TkrolContratoEscala;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
