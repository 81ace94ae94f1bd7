#pragma once
// Time-card labels with the schedule's times through the hour picture
// "HH:NN" ("08:00").
#include "EtiquetaHorario.h"
#include "payroll/Krolsfuncoes_u.h"

class TkrolOREtiquetaPeriodo : public TkEtiquetaHorarioBase {
 public:
  using TkEtiquetaHorarioBase::TkEtiquetaHorarioBase;

 protected:
  std::string TextoHora(const rtl::Variant& minutos) const override {
    return Krolsfuncoes_u::kFormatStr("THM;AL;EL;MP(HH:NN)", minutos);
  }
};
