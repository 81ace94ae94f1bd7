#pragma once
// TkrolORFuncAulaProfGraf: the active teachers of the selected companies with their
// class types and their salary history (the shared run is AulaProf::Imprimir).
#include <string>

#include "report/Krwbasedll.h"

class TkrolORFuncAulaProfGraf : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.1.144.0]"; }
  void ImprimirInterno() override;
};
