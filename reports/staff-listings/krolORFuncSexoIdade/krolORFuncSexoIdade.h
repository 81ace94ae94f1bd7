#pragma once
// TkrolORFuncSexoIdade: the employees of the main query grouped by company,
// establishment and org-chart unit, and inside each group by sex and age
// group (adults of 18 or more, minors), with the age at the issue date and
// the work-booklet data; every group closes with its count.
//
// Decisions:
// - A sex other than 1 or 2 takes the women's age group (its text is already
//   the women's), never the group of the row read before it.
// - With org-chart depths chosen the sort matrix holds the unit code cut to
//   the deepest depth, which the work table does not hold: the row is then
//   located without the unit code (company, establishment, age group, sex and
//   contract already single it out), so deep unit codes do not end the walk.
// - pQuebra outside 1..3 is read as the nearest of them; pNivelOrg below 0
//   as 0.
#include <string>

#include "report/Krwbasedll.h"

class TkrolORFuncSexoIdade : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // The age group (1..4) of a sex and an age in whole years.
  static int Tipo(int sexo, int idade);
};
