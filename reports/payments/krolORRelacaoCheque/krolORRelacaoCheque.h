#pragma once
// "Relação de Cheques": the cheques issued by the companies, grouped by
// company and, on request, establishment and org chart, then by paying bank,
// agency and account, with a heading when a group opens and the amount total
// when it closes. The rows are the main query's, walked in the order of the
// listing's own key matrix.
//
// Decisions:
// - The account level has no description: its heading and total lines end
//   after the account number, without " - ".
// - "pQuebra" below 1 is taken as 1, above 9 as 9.
// - The page-break value of a row is counted afresh for every row: closing
//   level 1 gives 1, level 4 gives 2, level 7 gives 3 (the outermost wins),
//   and the page ends when it is set and at most the page value. With
//   "pQuebra" 4 to 6 the page value is 0 or less, so no page ever ends.
#include "report/Engine.h"

class TkrolORRelacaoCheque : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORRelacaoCheque(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
