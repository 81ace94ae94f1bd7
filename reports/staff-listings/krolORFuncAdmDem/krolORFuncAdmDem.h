#pragma once
// TkrolORFuncAdmDem: the admitted or the dismissed employees of the main
// query, optionally only those with the chosen kinds of disability, grouped
// by company, establishment and org-chart unit, each group closing with its
// employee count. The class shares its name with another deliverable's: it
// lives in the namespace of this deliverable.
#include <string>

#include "report/Krwbasedll.h"

namespace KrolORFuncAdmDem {

class TkrolORFuncAdmDem : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.1.4.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // Whether the main dataset's current row passes the disability filter.
  bool ImprimirDeficiencia();

  std::string FDeficiencia;
};

}  // namespace KrolORFuncAdmDem
