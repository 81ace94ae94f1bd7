#pragma once
// TkrolORMovimFolhaBase: the payroll movement listing. The host's main query
// delivers one line per contract with the values of the selected events
// (V1..Vn, the selected codes ranked ascending); the report names the columns:
// E1..En hold the codes of the events "pEvento" selects, ascending, set again
// before every line. Codes beyond the n-th are not shown; an empty or blank
// selection runs no query and leaves every column empty.
//
// The two deliverables differ only in the number of columns, given at
// construction.
#include <string>

#include "report/Krwbasedll.h"

class TkrolORMovimFolhaBase : public Krwbasedll::TkrwBaseDll {
 public:
  TkrolORMovimFolhaBase(Krwclass::TkrwReport* ARep, int colunas) : TkrwBaseDll(ARep), FColunas(colunas) {}
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  int Colunas() const { return FColunas; }

 private:
  int FColunas;
};
