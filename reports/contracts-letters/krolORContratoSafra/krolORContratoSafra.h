#pragma once
// The harvest contract: one contract per employee contract, on its first row.
#include <string>

#include "ContratoPorFuncionario.h"

class TkrolORContratoSafra : public Contratos::TkrolContratoPorFuncionario {
 public:
  explicit TkrolORContratoSafra(Krwclass::TkrwReport* rep)
      : TkrolContratoPorFuncionario(rep, Contratos::TModeloContratoUnico::Safra) {}
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
};
