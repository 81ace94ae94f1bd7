#pragma once
// "Envelope de Pagamento - Verso": the back side of the pay envelope, a fixed
// page of three sections (heading, receipt lines, signature), printed once
// each, without data or parameters.
#include <string>

#include "report/Krwbasedll.h"

class TkrolOREnvelPgtoVerso : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolOREnvelPgtoVerso(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
};
