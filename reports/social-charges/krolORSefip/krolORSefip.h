#pragma once
// TkrolORSefip: the SEFIP run. It gathers the panel's selections and hands
// them to the SEFIP generator, once, once for the chosen FPAS code, or once
// per FPAS code in force at the competence; the report prints nothing of its
// own (the generator prints its verification listing through this report).
// It also carries the panel rules: the tax-code control bound to tax group
// "4.01", the grouping-period fields only for file kind 5 with tax 650 or
// 660, the competence fields filled from a grouping period, and the FPAS
// field only for a separated run.
//
// Decisions:
// - The report handle handed to the generator is the report's registry
//   handle; the generator resolves it through the registry of live reports.
// - Around every call the connection control is switched off and then put
//   back as it was, also when the call fails.
// - Changing the tax code also narrows the variation lookup to that code.
// - The run counts the worker records the generator wrote as its rows: a run
//   without workers is an empty selection, and its file is not written.
#include <memory>
#include <string>

#include "db/Kutildb.h"
#include "payroll/Kcontroleimposto.h"
#include "report/Krwbasedll.h"

class TkrolORSefip : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORSefip(Krwclass::TkrwReport* ARep);
  ~TkrolORSefip() override;
  std::string Versao() override { return "[versao: 1.1.4.0]"; }
  void ImprimirInterno() override;
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;

  Kcontroleimposto::TkControleImposto& ControleImposto() { return *FControleImposto; }

 private:
  void ChaveAgrupamento(bool ligado);

  std::unique_ptr<Kcontroleimposto::TkControleImposto> FControleImposto;
  Kutildb::TDataSetPtr FCds;
};
