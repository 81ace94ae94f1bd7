#pragma once
// TkrolORFuncHist: for every contract of the main query (one row per class
// type for a teacher) a block of the chosen history kinds (salary, position,
// location, schedule, additional pay, class type) in force at the emission
// date, grouped by company, establishment and org-chart unit, each group
// closing with the count of its contracts.
//
// Decisions:
// - pQuebra above 3 counts as 3, below 0 as 0; pNivelOrg below 0 as 0.
// - A salary type outside 1..6 writes an empty pCod (never the previous
//   row's text); an agent code other than 0, 15, 20, 25 an empty text.
// - Every failure of the run is caught into the message list as "1" and its
//   message; what was printed stays.
#include <string>

#include "report/Krwbasedll.h"

class TkrolORFuncHist : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  static std::string TextoAgenteNocivo(int codigo);

 private:
  void Executar();
  // Prints a section, asking again while it answers "not printed" (three
  // calls at most).
  void ImprimirSecao(int secao);
};
