#pragma once
// "Dados Bancários dos Funcionários": the employees with their salary bank,
// agency and account, grouped by company and, on request, establishment and
// org chart (one or more levels), with a heading when a group opens and the
// number of employees when it closes. The rows are the main query's (one per
// contract), walked in the order of the listing's key matrix.
//
// Decisions:
// - The org-chart sort column holds the code cut to the listing's org levels
//   ("pNivelOrg"), so the rows of every unit group are adjacent and each
//   group opens and closes once.
// - "pQuebra" below 1 is taken as 1, above 3 as 3.
// - The class shares its name with another deliverable's: it lives in the
//   namespace of this deliverable.
#include "report/Engine.h"

namespace KrolORFuncDadosBanco {

class TkrolORFuncAdmDem : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORFuncAdmDem(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.1.4.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};

}  // namespace KrolORFuncDadosBanco
