#pragma once
// The green-and-yellow employment contract: the contract with the weekly
// working schedule without the experience contract's row checks, with the
// 13th-salary advance and category clauses, the DPO e-mail taken from the
// company's row.
#include <string>

#include "ContratoComEscala.h"

class TkrolORContratoTrabalhoVerdeAmarelo : public Contratos::TkrolContratoComEscala {
 public:
  explicit TkrolORContratoTrabalhoVerdeAmarelo(Krwclass::TkrwReport* rep)
      : TkrolContratoComEscala(rep, {false, 25}) {}
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
};
