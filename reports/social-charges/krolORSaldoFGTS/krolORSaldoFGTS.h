#pragma once
// "Saldo do FGTS": per employee of the main dataset the FGTS balance in force
// at the issue date (the last balance item of the contract's FGTS not after
// that date, 0,00 when there is none), sorted and grouped by company,
// establishment and org chart, with the employee count and the balance sum
// per group.
//
// Decisions:
// - The balance comes from the platform's FGTS balance generator: with
//   "pConsidRecolhido" "1" the collected deposits, "0" the deposits due, any
//   other value the FGTS the payroll calculated. No interest is added.
// - A section the engine refuses is asked again, three calls at most, then
//   given up.
#include "report/Engine.h"

class TkrolORSaldoFGTS : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORSaldoFGTS(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.1.4.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
