#pragma once
// The experience contract, model 001, printed with the employee's schedule
// lines.
#include <string>

#include "ContratoLinhasEscala.h"

class TkrolORContratoExperiencia001 : public Contratos::TkrolContratoLinhasEscala {
 public:
  explicit TkrolORContratoExperiencia001(Krwclass::TkrwReport* rep)
      : TkrolContratoLinhasEscala(rep, Contratos::TContratoLinhas::Experiencia001) {}
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
};
