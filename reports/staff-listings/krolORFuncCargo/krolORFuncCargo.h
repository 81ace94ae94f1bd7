#pragma once
// TkrolORFuncCargo: one line per employee of the main query with the
// position and, when the active company uses functions, the function; the
// employees of companies or establishments transferred to another office
// are left out.
//
// Decisions:
// - The active company is bound into the settings look-up, never pasted
//   into its condition; a setting that is not a whole number, like a
//   missing or empty settings row, leaves the function columns hidden.
#include <string>

#include "report/Krwbasedll.h"

class TkrolORFuncCargo : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // Whether the host's active company uses functions (CFGEMPRESAROL).
  static bool EmpresaAtivaUsaFuncao();
};
