#pragma once
// The communication of employment contract: each row's letter in copies
// (pCopias, one when blank or not a number).
#include <string>

#include "CartaPorLinha.h"

namespace KrolORComunicacaoContrTrab {

// The class name is also the notice letter's of the termination documents:
// this one lives in the namespace of its deliverable.
class TkrolORAvisoPrevioCAviPrev : public CartaPorLinha::TkrolCartaPorLinha {
 public:
  using TkrolCartaPorLinha::TkrolCartaPorLinha;
  std::string Versao() override { return "[versao: 1.0.28.0]"; }

 protected:
  int Copias() override;
};

}  // namespace KrolORComunicacaoContrTrab
