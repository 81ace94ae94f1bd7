#pragma once
// The experience contract with the commission clause, printed with the
// employee's schedule lines.
#include <string>

#include "ContratoLinhasEscala.h"

class TkrolORContratoExpComissao : public Contratos::TkrolContratoLinhasEscala {
 public:
  explicit TkrolORContratoExpComissao(Krwclass::TkrwReport* rep)
      : TkrolContratoLinhasEscala(rep, Contratos::TContratoLinhas::ExperienciaComissao) {}
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
};
