#pragma once
// The employer's notice letter from a registered notice: per employee whose
// notice is registered, the notice paragraphs of its kind, the options of
// reduced working time, and the payment and dismissal-exam paragraphs.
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
