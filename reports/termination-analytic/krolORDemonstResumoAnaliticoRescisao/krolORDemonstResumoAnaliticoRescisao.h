#pragma once
// The analytic summary of termination events: the termination statement's
// routines with fewer printed lines and batch selection.
#include "VarianteAnalitica.h"

class TkrolORDemonstResumoAnaliticoRescisao : public Rescisao::TDemonstRescisaoBase {
 public:
  explicit TkrolORDemonstResumoAnaliticoRescisao(Krwclass::TkrwReport* ARep)
      : TDemonstRescisaoBase(ARep, Rescisao::VarianteAnalitica(false)) {}
  std::string Versao() override { return "[versao: 1.1.2.0]"; }
};
