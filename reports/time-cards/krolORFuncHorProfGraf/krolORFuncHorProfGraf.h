#pragma once
// TkrolORFuncHorProfGraf: the active teachers of the selected companies with their
// weekly timetables (the shared run is AulaProf::Imprimir).
#include <string>

#include "report/Krwbasedll.h"

class TkrolORFuncHorProfGraf : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.1.144.0]"; }
  void ImprimirInterno() override;
};
