#pragma once
// The extension of an experience contract: one term per row of the main query
// in the number of copies asked for, with the admission, the first term's end
// and the extension's end written out; the green-and-yellow categories are
// sent to their own term with a notice.
#include <memory>
#include <string>

#include "ContratoEscala.h"
#include "payroll/Kaviso.h"

class TkrolORContratoProrrog : public Contratos::TkrolContratoEscala {
 public:
  using TkrolContratoEscala::TkrolContratoEscala;
  std::string Versao() override { return "[versao: 1.0.26.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  std::unique_ptr<Kaviso::TkAviso> FAvisos;
};
