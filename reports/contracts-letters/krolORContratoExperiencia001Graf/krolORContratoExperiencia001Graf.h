#pragma once
// The experience contract with the weekly working schedule: the employee's
// name (social name first), rows without a schedule listed, the
// green-and-yellow categories sent to their own contract, the DPO e-mail
// taken from the panel.
#include <string>

#include "ContratoComEscala.h"

class TkrolORContratoExperiencia001 : public Contratos::TkrolContratoComEscala {
 public:
  explicit TkrolORContratoExperiencia001(Krwclass::TkrwReport* rep)
      : TkrolContratoComEscala(rep, {true, 23}) {}
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
};
