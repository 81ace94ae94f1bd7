#pragma once
// The employer's notice letter from a registered notice: per employee whose
// notice is registered, the notice paragraphs of its kind, the options of
// reduced working time, and the payment and dismissal-exam paragraphs.
//
// Decisions:
// - The termination date ("DataResc") of a notice whose termination is not
//   calculated yet is the one the termination will have: the last day
//   worked, the notice's worked days from the first day counted (the notice
//   date itself when nothing is worked). The indemnified days project the
//   contract past it and are not worked, so neither the worked paragraphs
//   nor the option lines' last day worked count them.
#include <string>

#include "AvisoCadastrado.h"
#include "TermoRescisaoBase.h"

class TkrolORAvisoPrevioCAviPrev : public TermosRescisao::TTermoRescisaoBase {
 public:
  explicit TkrolORAvisoPrevioCAviPrev(Krwclass::TkrwReport* ARep);

  std::string Versao() override { return "[versao: 1.0.28.0]"; }
  void ImprimirInterno() override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void PrepararCarta();
  CartaAviso::TAvisoCadastrado FAviso;
};
