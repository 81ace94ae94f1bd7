#pragma once
// The resignation request from a registered notice: per employee whose
// notice is registered, whether the notice is served (from when to when) or
// not, with the payment and dismissal-exam paragraphs of the fill mode.
//
// Decisions:
// - A request is the employee's: a notice whose cause is reported to eSocial
//   as another reason than the employee's initiative (07, or 04 ending a
//   fixed-term contract early) is the employer's and gets no request; a
//   notice without a cause, or of a cause without a reason, still prints.
#include <string>

#include "AvisoCadastrado.h"
#include "TermoRescisaoBase.h"

namespace krolORPedidoDemCAviPrev {

class TkrolORPedidoDemCResc : public TermosRescisao::TTermoRescisaoBase {
 public:
  explicit TkrolORPedidoDemCResc(Krwclass::TkrwReport* ARep);

  std::string Versao() override { return "[versao: 1.0.22.3]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  std::string TextoPedido();
  CartaAviso::TAvisoCadastrado FAviso;
};

}  // namespace krolORPedidoDemCAviPrev
