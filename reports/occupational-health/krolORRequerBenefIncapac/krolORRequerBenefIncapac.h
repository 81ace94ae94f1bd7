/*
 * Prints the incapacity variant of the benefit request form by handing the report itself to the
 * shared RequerBenef::Imprimir. The parameter event handlers are empty, so editing a parameter
 * triggers nothing here.
 */
#pragma once
#include <string>

#include "RequerBenef.h"
#include "report/Krwbasedll.h"

class TkrolORRequerBenefIncapac : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;

  std::string Versao() override { return "[versao: 1.0.22.1]"; }
  void ImprimirInterno() override { RequerBenef::Imprimir(*this, RequerBenef::TFormulario::Incapacidade); }
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
