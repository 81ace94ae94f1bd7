#pragma once
// TkrolORHorarioDeTrabalhoExterno: one sheet per employee of the main query
// for a period of at most 32 days: company and employee, the working hours as
// one sentence built from the schedule (day by day with the marks and the
// weekly rest, day by day with entry, exit and interval, or a line to fill in
// by hand) and one line per calendar day.
#include <string>

#include "report/Krwbasedll.h"
#include "rtl/Variant.h"

class TkrolORHorarioDeTrabalhoExterno : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.1.4.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // The schedule sentence of a form (1 marks and rest day, 2 entry, exit and
  // interval, anything else the blank line) for the schedule array given.
  static std::string TextoHorario(int forma, const rtl::Variant& escala, const std::string& repouso);
};
