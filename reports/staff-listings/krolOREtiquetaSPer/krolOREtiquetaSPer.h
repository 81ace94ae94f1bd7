#pragma once
// Time-card labels with the schedule's times as plain hours ("8:00").
#include "EtiquetaHorario.h"
#include "payroll/Krolsfuncoes_u.h"

class TkrolOREtiquetaSPer : public TkEtiquetaHorarioBase {
 public:
  using TkEtiquetaHorarioBase::TkEtiquetaHorarioBase;

 protected:
  std::string TextoHora(const rtl::Variant& minutos) const override {
    return Krolsfuncoes_u::FormatTime(minutos.AsInteger(), "0", "00");
  }
};
