#pragma once
// "Contratos de Experiência a Vencer": the employees whose experience
// contract, or its extension, expires inside a date window, grouped by
// company, establishment and org-chart levels with a header and an employee
// count per group.
//
// The rows are the report definition's query 0 (expiry dates computed
// there): only the contracts with either expiry inside the window are read
// and joined to their workplace. The choice of expiry ("pDatas") deletes
// the rows it leaves out from that query's dataset and the deletions are
// undone at the end of the run, on every exit, so the host's data are left
// as they were. Query 1 is the first contract of the selection with
// experience days, window or not.
//
// The two expiry expressions of query 0 are those of FUNCCONTRATO's expiry
// indexes (database/schema), written the same way but for the table's
// alias: written otherwise, the window is judged on every contract of the
// company again.
//
// Decisions:
// - The first page names the company of the first row it lists, then each
//   row printed names its own. The dates are read as soon as the selection
//   holds an experience contract (query 1), whether or not any lies in the
//   window: a date that is no date fails the run then, and a window that
//   leaves nothing prints the empty selection under query 1's company.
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
  void Executar(Db::TkClientDataSet& ds, Db::TkClientDataSet& primeiro);
  static int DiasTrabalhados(rtl::TDateTime emissao, rtl::TDateTime admissao, rtl::TDateTime demissao);
  // Which expiry dates the detail line shows: 0 and 3 both, 1 the
  // experience expiry only, 2 the extension expiry only.
  int FpDatas = 0;
};
