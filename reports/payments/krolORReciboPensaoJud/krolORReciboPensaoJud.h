#pragma once
// The judicial alimony receipt: per alimony amount of the main query and per
// copy, where the amount was deducted from (payroll, vacation, 13th salary,
// its advance, termination), from which calculation, the amount in words, the
// deposit line and one of two receipt texts ("pModelo").
//
// Decisions on points the callers leave open:
// - The report's dataset is the main dataset, so the main query carries the
//   columns of both (reference dates, payment date, employee name).
// - "pOrigem" returns to its initial value before every receipt: an event
//   structure outside the known five would otherwise keep the previous
//   receipt's origin, the origin of another person's deduction.
#include <string>

#include "db/Kutildb.h"
#include "report/Engine.h"

class TkrolORReciboPensaoJud : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORReciboPensaoJud(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void PreencherMotivo();
  void PreencherDeposito();
  void PreencherTextos();

  Kutildb::TDataSetPtr FCursorPeriodo;
};
