#pragma once
// The revenue base for INSS: prints, company by company, the monthly figures
// of the INSS on revenue from a dataset its caller computed and handed over
// in "pCurDado" (a company row, CodigoEmpresa above 0, then its competence
// rows, CodigoEmpresa 0).
//
// Decisions:
// - "pCurDado" is a handle of the dataset registry (db/Handles.h), never an
//   address: an unknown or released handle raises and nothing prints. The
//   definition's parameter defaults to the handle of its own query, which
//   the host registers for the run: that query computes the rows from
//   RECEITAEMPRESA by the calculator's rule (figure 1 the revenue not
//   substituted, figure 2 the total, factor 1 / 2, 1 without revenue).
// - The report never frees the dataset.
#include <string>

#include "report/Engine.h"

class TkrolORReceitaBaseINSS : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
