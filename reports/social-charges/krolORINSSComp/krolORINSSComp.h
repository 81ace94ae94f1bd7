#pragma once
// The INSS compensation statement: each compensation of the main query with
// its detail by competence (INSSCOMPDET), grouped by company and
// establishment, the remaining balance totalled per establishment under
// "Total Saldo:".
//
// Decisions:
// - The closing total of the last establishment prints whatever its sign, as
//   the totals at a change of establishment or company do: a zero or
//   negative final balance is a balance too and used to disappear.
#include <string>

#include "db/Kutildb.h"
#include "report/Engine.h"

class TkrolORINSSComp : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void ImprimirTotal(double total);
  Kutildb::TDataSetPtr FCurDetalhe;
};
