#pragma once
// TkrolORFuncExameMed: the medical exam form. One line per exam of the
// main query, the employee's code and name on the employee's first line
// only, and for exams that count for the occupational-health profile the
// block of the person responsible for the exam (an employee or a
// self-employed person). Page numbers restart with each company.
//
// The report publishes six methods by name into its host report for the
// run ("[@Name]" in a caption calls one): the age test, the renewal months,
// the base date of the renewal, the toxicological test, the default date
// and the after-section handler (also installed as OnAfterSection).
//
// Decisions:
// - A row has a responsible person when Responsavel is 1 with
//   CodigoFuncContrResp set, or 2 with CodigoTerc set; a row without one
//   clears the three responsible variables, so no earlier row's person
//   shows on it. The block (sections 10, 11, 12) prints for a profile exam
//   that has one.
// - The age is counted at the clock's now, in whole spans of 365.25 days.
#include <string>

#include "report/Krwbasedll.h"
#include "rtl/DateUtils.h"
#include "rtl/Variant.h"

class TkrolORFuncExameMed : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORFuncExameMed(Krwclass::TkrwReport* ARep);
  std::string Versao() override { return "[versao: 1.1.1.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // Published methods; each reads the main dataset's current row.
  bool IdadeEstaEntre18e45ANos();
  rtl::TDateTime RetornaDataBaseExame();
  int RetornaQuantidadeMesesRenovacaoExame();
  bool ExameMedicoEhToxicologico();
  rtl::TDateTime DataPadrao();
  void DoAfterSection(Krwclass::TkrwReport* Sender, int Section);

 private:
  rtl::TDateTime FData;
  int FFuncionario = 0;
};
