#pragma once
// The resignation request from a termination record: one letter per
// termination of the main query, saying whether the notice is served (from
// when to when) or not (its discount accepted), with the payment date and
// hour.
//
// Decisions:
// - A request is the employee's: a termination whose cause is reported to
//   eSocial as another reason than the employee's initiative (07, or 04
//   ending a fixed-term contract early) gets no request; a termination
//   without a cause, or of a cause without a reason, still prints.
#include <string>

#include "TermoRescisaoBase.h"

namespace krolORPedidoDemCResc {

class TkrolORPedidoDemCResc : public TermosRescisao::TTermoRescisaoBase {
 public:
  explicit TkrolORPedidoDemCResc(Krwclass::TkrwReport* ARep) : TTermoRescisaoBase(ARep) {}

  std::string Versao() override { return "[versao: 1.0.22.3]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  std::string TextoPedido();
};

}  // namespace krolORPedidoDemCResc
