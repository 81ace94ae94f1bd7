#pragma once
// "Contratos de Experiência a Vencer": the employees whose experience
// contract, or its extension, expires inside a date window, grouped by
// company, establishment and org-chart levels with a header and an employee
// count per group.
//
// The rows are the report definition's query 0 (expiry dates computed
// there). The window filter deletes the rows outside it from that query's
// dataset and undoes the deletions at the end of the run, on every exit, so
// the host's data are left as they were.
//
// Decisions:
// - A failure after the start is not passed on: the clean-up runs and its
//   message is listed under "Erro", which makes the run fail for the host
//   (no output kept) instead of ending with a partial listing as if it had
//   succeeded.
// - When the window leaves no row, nothing prints and nothing is listed.
// - Days worked count from the admission to the issue date, both ends in: 0
//   for a contract admitted after the issue date, and only to the dismissal
//   when the contract ended before it.
#include "db/DataSet.h"
#include "report/Krwbasedll.h"

class TkrolORContratoExpVenc : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORContratoExpVenc(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void Executar(Db::TkClientDataSet& ds);
  static int DiasTrabalhados(rtl::TDateTime emissao, rtl::TDateTime admissao, rtl::TDateTime demissao);
  // Which expiry dates the detail line shows: 0 and 3 both, 1 the
  // experience expiry only, 2 the extension expiry only.
  int FpDatas = 0;
};
