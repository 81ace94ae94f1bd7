#pragma once
// TkrolORSimulaSalario: the simulation of a general salary adjustment. The
// salary-adjustment provider writes the adjusted salaries of the selected
// employees at the change date, as it would for real; the salary-change
// listing (definition krolRRSalarioAlterado001) prints them from the
// uncommitted rows with the simulation title; then everything is rolled back,
// whether the run ends normally or fails.
//
// Decisions:
// - Work already open on the connection belongs to whoever opened it (a
//   calling run or a test): the simulation does not commit it; it opens its
//   own transaction, a save point inside open work, and rolls that back.
//   With nothing open (a run of its own) it opens a transaction of its own.
// - Percentages are read as numbers with the decimal comma; empty or
//   unreadable texts count as 0.
#include <string>

#include "report/Krwbasedll.h"
#include "report/Kutilform.h"

class TkrolORSimulaSalario : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void Simular();
  void Imprimir();

  Kutilform::TkDMReport* FDMRepSalarioAlterado = nullptr;
  Kutilform::TkDMPowerParam* FDPTabSalPerc = nullptr;
  Kutilform::TkDMClientDataSet* FDM = nullptr;
};
