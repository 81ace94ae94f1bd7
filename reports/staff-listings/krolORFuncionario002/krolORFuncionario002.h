#pragma once
// TkrolORFuncionario002: the employees of the main query with position,
// salary and situation at the issue date, grouped by company, establishment
// and org-chart unit; every company closes with its salary sums by salary
// type, its active and director counts, its salary total and head count, and
// every group with its employee count.
//
// Decisions:
// - Each employee counts once: a director (contract kind 4 or 8) as a
//   director, anybody else as active, whatever the leave in force; so the
//   head count is the number of employees listed.
// - Company and establishment codes order as text ("10" before "2"), as the
//   listing has always ordered them.
// - pQuebra outside 1..3 is read as the nearest of them; pNivelOrg below 0
//   as 0.
#include <string>

#include "report/Krwbasedll.h"

class TkrolORFuncionario002 : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
