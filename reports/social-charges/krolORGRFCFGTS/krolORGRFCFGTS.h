#pragma once
// The GRFC guide (the FGTS collection guide of a termination): per row, the base and interest captions, the
// JAM and field amounts and the FGTS option date, then the form.
#include <string>

#include "report/Krwbasedll.h"

class TkrolORGRFCFGTS : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORGRFCFGTS(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.1.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void Legendas();
};
