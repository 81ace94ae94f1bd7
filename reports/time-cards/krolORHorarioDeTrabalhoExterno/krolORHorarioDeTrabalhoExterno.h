#pragma once
// TkrolORHorarioDeTrabalhoExterno: one sheet per employee of the main query
// for a period of at most 32 days: company and employee, the working hours as
// one sentence built from the schedule (day by day with the marks and the
// weekly rest, day by day with entry, exit and interval, or a line to fill in
// by hand) and one line per calendar day.
//
// Decisions:
// - Form 1 writes every block of a day ("e das", "às" by turns), not only the
//   first two: a sheet that drops a block understates the day.
// - A cycle that is not made of whole weeks (12x36) is named before its days,
//   which the schedule array names by their place in the cycle.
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
  // interval, anything else the blank line) for the schedule array given; a
  // cycle's name (`ciclo`, "12x36, ciclo de 2 dias") heads its days.
  static std::string TextoHorario(int forma, const rtl::Variant& escala, const std::string& repouso,
                                  const std::string& ciclo = "");
};
