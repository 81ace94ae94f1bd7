#pragma once
// TkrolORRelacaoCalculoResumo: the summary calculation register. It prints
// no employee lines: every calculated event of the selected periods is added
// into group totals, and each group that closes prints its event list (sum,
// hours, base) and its special totals (provents, advantages, discounts,
// kind-4 events, net pay, employee count). Groups: company, optionally the
// establishment, optionally one or more depths of the organisational chart.
//
// Source files: ...Resumo.cpp (the class and its panel set-up),
// ...ResumoExecucao.cpp (the run: order, totals, levels, headings).
#include <string>

#include "report/Engine.h"

class TkrolORRelacaoCalculoResumo : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  // The rounding notice, then the group order ("oStep_1") keeps only the
  // period and company-name orders: "Nenhum" and "Personalizar" go when
  // present.
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;
};
