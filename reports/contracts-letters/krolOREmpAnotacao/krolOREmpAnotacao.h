#pragma once
// "Anotações da Empresa": one line per annotation of the main query
// (section 8) under the heading of group section 2, whose key is
// "pControleCustoEmpresa": with "pQuebraPag" "1" the key is the company, so
// each company starts on a page of its own under its heading; otherwise the
// key stays "0" and one heading covers continuous lines. Rows of one company
// are adjacent in the main query.
#include <string>

#include "report/Krwbasedll.h"

class TkrolOREmpAnotacao : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;

  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
