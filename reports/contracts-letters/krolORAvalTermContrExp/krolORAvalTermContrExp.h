#pragma once
// The evaluation at the end of the experience contract: sections 8 to 14 per
// row in copies, the experience and the extension boxes ("Etiqueta8",
// "Etiqueta9") enabled only when the contract has those days.
#include <string>
#include <vector>

#include "CartaPorLinha.h"

class TkrolORAvalTermContrExp : public CartaPorLinha::TkrolCartaPorLinha {
 public:
  using TkrolCartaPorLinha::TkrolCartaPorLinha;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }

 protected:
  int Copias() override { return CopiasSemPadrao(); }
  void Preencher(Db::TkClientDataSet& ds) override;
  std::vector<int> Secoes() const override { return {8, 9, 10, 11, 12, 13, 14}; }
};
