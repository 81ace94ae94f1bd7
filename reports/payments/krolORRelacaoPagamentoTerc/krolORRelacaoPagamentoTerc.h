#pragma once
// The yearly grid of payments to self-employed workers: the main query's
// payments (ordered by company, establishment and worker) are gathered per
// company and establishment into a grid of one column per worker line (rows
// 1..12 the gross amount of each month, 13 the name, 14 the code) and printed
// when the group ends: company heading (section 10), establishment heading
// (section 9), then one line per column (section 8).
//
// Decisions on points the callers leave open:
// - The last group's headings are those of its own rows: the heading
//   variables otherwise hold the row before the last, which belongs to the
//   previous group when the last group has a single row.
// - Every company gets its company heading before its first group, also when
//   "pQuebraEstab" is not "1" and its first group ends on a change of
//   establishment; only "1" starts a page for every establishment.
// - Two payments of one month to one worker both count: the month shows
//   their sum.
#include <string>

#include "report/Engine.h"
#include "rtl/Variant.h"

class TkrolORRelacaoPagamentoTerc : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORRelacaoPagamentoTerc(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  // One line (section 8) per grid column.
  void ImprimirLinhasTerceiros();
  // Starts the grid again with one column of zeros, or adds one.
  void NovaColuna(bool reiniciar);

  rtl::Variant FGrade;
  int FColunas = 0;
  int FEmpresaComCabecalho = -1;
};
