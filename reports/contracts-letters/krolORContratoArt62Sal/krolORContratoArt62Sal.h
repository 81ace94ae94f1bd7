#pragma once
// The contract for employees without hour control: one contract per main row.
#include <string>

#include "ContratoPorFuncionario.h"

class TkrolORContratoArt62Sal : public Contratos::TkrolContratoPorFuncionario {
 public:
  explicit TkrolORContratoArt62Sal(Krwclass::TkrwReport* rep)
      : TkrolContratoPorFuncionario(rep, Contratos::TModeloContratoUnico::SemControleJornada) {}
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
};
