#pragma once
// The CPF and PIS update list: one line per row of the main query. Orders 1
// and 2 ("oStep_1") group the rows by company under a company line, hide the
// company column and, with "pQuebrarPagina" "1", start each company on a new
// page. The definition orders the rows by the same parameter: 0 by name, 1
// by company and contract, 2 by company and name.
#include <cstdint>
#include <memory>

#include "payroll/Kquebra.h"
#include "report/Engine.h"

class TkrolORAtualizaCPFPIS : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  bool PorEmpresa() const { return FOrdenar == 1 || FOrdenar == 2; }

  std::unique_ptr<Kquebra::TkQuebra> Quebra;
  int16_t FOrdenar = 0;
};
