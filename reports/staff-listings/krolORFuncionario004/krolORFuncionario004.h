#pragma once
// TkrolORFuncionario004: the employees of the main query grouped by company
// and, as chosen, establishment, org-chart unit and union; each group opens
// with its caption line and closes with the caption again and its employee
// count.
//
// Decisions:
// - The positioning is the staff listings' LocalizarFuncionario (the same
//   Locate on company and contract as the union listings').
// - Every failure of the run goes to the message list behind the step mark
//   (empty until the company and establishment sort columns are listed, "3"
//   from then on) and the run ends normally.
#include <string>

#include "report/Krwbasedll.h"

class TkrolORFuncionario004 : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void Executar(std::string& passo);
};
