#pragma once
// The communication of employment contract: each row's letter in copies
// (pCopias, one when blank or not a number).
#include <string>

#include "CartaPorLinha.h"

// The class name is also the notice letter's of the termination documents;
// each lives in its own library.
class TkrolORAvisoPrevioCAviPrev : public CartaPorLinha::TkrolCartaPorLinha {
 public:
  using TkrolCartaPorLinha::TkrolCartaPorLinha;
  std::string Versao() override { return "[versao: 1.0.28.0]"; }

 protected:
  int Copias() override;
};
