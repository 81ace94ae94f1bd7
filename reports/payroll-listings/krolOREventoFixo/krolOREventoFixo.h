#pragma once
// TkrolOREventoFixo: the fixed events of the main query, grouped by employee
// (one line per event) or by event (one line per employee, with optional
// event totals). The rows are copied into a matrix, sorted in memory, and the
// dataset is positioned on each sorted row before its line prints. A line's
// reference shows in the event's own unit, for which the employee's union
// setting in force at the end of the competence's month must exist.
//
// Decisions:
// - Grouping by event with "pTotalizar" 1 prints the last event's total for
//   every grouping by event, so the final total is never lost.
// - A group belongs to its company (one code in two companies is two
//   groups); each company starts a page whose header names it ("pEmpresa"),
//   after the previous company's last total.
// - The run's companies are the processing group's among those typed, as in
//   every report with a group: the main query's filter knows only the typed
//   ones, so the rows of other companies are left out before sorting, and a
//   group with none of them (or no such group) prints nothing.
#include <string>

#include "db/Kutildb.h"
#include "report/Krwbasedll.h"
#include "rtl/DateTime.h"

class TkrolOREventoFixo : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // The refusal for a contract without a union setting in force.
  static std::string MensagemSemSindicato(const std::string& empresa, const std::string& contrato,
                                          const std::string& nome);

 private:
  std::string TextoControle(const std::string& nome);
  int TipoQuebraCaixa(Db::TkClientDataSet& ds);

  std::string FEmpresas;
  std::string FpCodigoFuncContr;
  rtl::TDateTime FDataFinal = 0;
  Kutildb::TDataSetPtr FCurSidicato;
};
