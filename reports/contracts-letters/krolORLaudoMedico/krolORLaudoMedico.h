#pragma once
// The medical report of each row: the employee or the self-employed worker it
// concerns as "code-name", cut to the 34 characters of its box.
#include <string>

#include "CartaPorLinha.h"

class TkrolORLaudoMedico : public CartaPorLinha::TkrolCartaPorLinha {
 public:
  using TkrolCartaPorLinha::TkrolCartaPorLinha;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }

 protected:
  void Preencher(Db::TkClientDataSet& ds) override;
};
