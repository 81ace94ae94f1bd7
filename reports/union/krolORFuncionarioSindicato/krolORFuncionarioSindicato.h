#pragma once
// TkrolORFuncionarioSindicato: the employees of the main query grouped by
// company and, as chosen, establishment, org chart and union, with a count
// line when each group closes.
//
// Decisions:
// - pQuebra outside 1..6 gives the company level only (the panel offers 1..6).
// - pNivelOrg below 0 is read as 0.
// - Every failure of the run is caught into the message list (its message
//   only); what was printed stays.
#include <string>

#include "QuebraSindicato.h"
#include "report/Krwbasedll.h"

class TkrolORFuncionarioSindicato : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void Executar();
  std::string LinhaTitulo(int n);
  void SetR0(const std::string& texto) { GetParams().SetValues("R0", texto); }
};
