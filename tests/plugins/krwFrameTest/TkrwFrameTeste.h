#pragma once
// The frame's test report. Its run is steered by the parameter "pAcao":
// "falhar" raises from ImprimirInterno, anything else prints section 1. The
// destructor writes "vDestruido" := "1" on the host's report, so a test can
// tell that the object was freed before the exception reached it.
#include <string>

#include "report/Engine.h"

class TkrwFrameTeste : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrwFrameTeste(Krwclass::TkrwReport* ARep);
  ~TkrwFrameTeste() override;
  std::string Versao() override;
  void ImprimirInterno() override;
};
