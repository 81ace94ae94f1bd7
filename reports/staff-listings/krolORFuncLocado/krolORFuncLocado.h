#pragma once
// TkrolORFuncLocado: the employees of the main query (one row per employee
// and apportionment target of a calculation period) grouped by company,
// establishment and apportionment target (other company, cost centre, both
// or none), each group opening with its caption and closing with its
// employee count.
//
// Decisions:
// - The company level is keyed by the company's name, as the listing has
//   always keyed it: two adjacent companies of one name share a group.
// - Every failure of the run goes to the message list as the step mark, ": "
//   and the message, and the run ends normally.
// - The rows print in the sorted order of their codes, each row once: rows
//   alike in every sorted column keep the query's order.
#include <string>

#include "report/Krwbasedll.h"

class TkrolORFuncLocado : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void Executar(std::string& passo);
};
