#pragma once
// The notification to the labour inspection: per employee of the main query
// the totals of two event selections in the period and in the complementary
// periods of its company and competence, the unhealthy and dangerous work
// percentages in force on the period's last day (section 8), and the work
// schedule as text (section 9).
#include <string>

#include "report/Krwbasedll.h"
#include "rtl/Variant.h"

class TkrolORNotificacaoMTE : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // The schedule text of a schedule array for the form typed in "pTipo"
  // (1 complete, 2 short); `mensagem` receives the warning to list, if any.
  static std::string TextoHorario(const rtl::Variant& escala, int tipo, std::string& mensagem);
};
