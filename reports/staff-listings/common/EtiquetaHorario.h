#pragma once
// The time-card labels: one label per employee of the main query, with the
// four daily times of the employee's schedule in pHorario1..pHorario4. The
// two label deliverables differ only in how a time becomes text.
//
// Decisions:
// - The four times are emptied before each label, so a label never shows
//   the previous employee's times (a schedule whose days use no slot, or a
//   record length other than 4 and 6, leaves them empty).
// - A slot shows the first day's time; when the first day does not use it
//   (-1) while a later day does, the slot is empty rather than a time made
//   of -1.
#include <array>
#include <functional>
#include <string>

#include "report/Krwbasedll.h"
#include "rtl/Variant.h"

namespace etiquetahorario {

using THorarios = std::array<std::string, 4>;
using TTextoHora = std::function<std::string(const rtl::Variant& minutos)>;

// The four label times of a schedule array as Escalas(code, 1, 4, True)
// gives it: element 0 the record length n, day records from element 1, a
// day starting at t = d*n holding its times from t + 2 (-1 unused). With
// n = 6 each of the four slots, with n = 4 the first two (the third and
// fourth a blank when the schedule has more than one day), takes the first
// day's time when some day other than the last uses the slot.
THorarios HorariosDaEscala(const rtl::Variant& escala, const TTextoHora& texto);

}  // namespace etiquetahorario

class TkEtiquetaHorarioBase : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 protected:
  // A schedule time (minutes, as the array holds it) as the label prints it.
  virtual std::string TextoHora(const rtl::Variant& minutos) const = 0;
};
