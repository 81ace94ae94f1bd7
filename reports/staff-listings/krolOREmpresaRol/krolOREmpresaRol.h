#pragma once
// TkrolOREmpresaRol: the register data of the companies and their
// establishments, and optionally their organisational units, from a main
// query ordered by company and establishment (one record per unit): the
// company block opens each company with its first establishment's block,
// every further establishment prints its own block, and with the unit
// detail on each establishment block is followed by the units' heading and
// every record by its unit line.
#include <string>

#include "report/Krwbasedll.h"

class TkrolOREmpresaRol : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  // pImprimeDetalheOrg is 1; read afresh at each use, a text that is not a
  // whole number stops the run.
  bool Detalhe();
};
