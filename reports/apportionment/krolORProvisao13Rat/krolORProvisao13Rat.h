#pragma once
// TkrolORProvisao13Rat: the 13th-salary provision of a competence per
// employee and apportionment unit (other company with cost centre), as the
// main query delivers it. The rows are sorted here and walked in nested
// levels: company, establishment, organisational unit and unit ("pQuebra"
// 1), or company, accounting location and unit ("pQuebra" 2). Each level
// prints its sums and head count when it closes; after each company the
// employees transferred out of it in the competence's month are listed, since
// their provisions have to be moved between establishments by hand.
//
// Decisions:
// - A "pQuebraPagina" outside 1 to 5 reads as 1 (page per company): with no
//   rule at all a new company would never print its header and the previous
//   company's name would stay on the page.
// - "pQuebra" other than 1 or 2 and a "pCompet" that is no date end the run
//   with an error naming the parameter, before anything prints.
// - Codes print as decimal text; a null code prints empty, so a unit without
//   other company still names its cost centre.
#include <string>

#include "report/Engine.h"

class TkrolORProvisao13Rat : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;

  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // Whether the page ends between two rows under the page-break rule (1 to
  // 5, anything else read as 1), given which keys changed.
  struct TMudancas {
    bool Empresa = false, Estab = false, Organ = false, LocalCtb = false, OutEmp = false,
         CentroCusto = false;
  };
  static bool QuebraPagina(int regra, const TMudancas& m);
};
