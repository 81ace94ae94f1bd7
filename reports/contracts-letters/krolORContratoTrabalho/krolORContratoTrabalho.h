#pragma once
// The employment contract printed with the employee's schedule lines, the
// data-protection clauses when asked, checked against the company's DPO e-mail.
#include <string>

#include "ContratoLinhasEscala.h"

class TkrolORContratoTrabalho : public Contratos::TkrolContratoLinhasEscala {
 public:
  explicit TkrolORContratoTrabalho(Krwclass::TkrwReport* rep)
      : TkrolContratoLinhasEscala(rep, Contratos::TContratoLinhas::Trabalho) {}
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
};
