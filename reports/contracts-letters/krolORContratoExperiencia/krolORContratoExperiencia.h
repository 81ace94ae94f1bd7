#pragma once
// The experience contract printed with the employee's schedule lines.
#include <string>

#include "ContratoLinhasEscala.h"

class TkrolORContratoExperiencia : public Contratos::TkrolContratoLinhasEscala {
 public:
  explicit TkrolORContratoExperiencia(Krwclass::TkrwReport* rep)
      : TkrolContratoLinhasEscala(rep, Contratos::TContratoLinhas::Experiencia) {}
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
};
