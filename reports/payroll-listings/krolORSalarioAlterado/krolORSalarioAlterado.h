#pragma once
// TkrolORSalarioAlterado: the salary changes of a period (one line per change
// the main query delivers), sorted and grouped by company, establishment and
// org-chart unit, with the salary before the change and the raise when a
// reference date is given, group totals, and on request the employees of
// each innermost group without a change. The salary-change simulation runs
// the same listing on its uncommitted rows with "pSimulacao" "1".
//
// Decisions:
// - With org-chart break levels the sort column holds the code cut to
//   "pNivelOrg" levels, the depth the breaks test, so a unit's rows stand
//   together and its totals print once.
// - "pDataAumento" empty or a single blank means no reference date; any
//   other text must be a date.
// - The employees without change are listed with the position in force at
//   the end of the period (one line per employee, not one per position held).
//   They are the company's contracts of the listing's contract selections
//   still employed at the period's end, with a salary in force at its start
//   (latest start, then highest sequence), no salary row from its start to
//   its end, and a workplace by its end in the group's establishment and
//   unit; the contracts are read once a company and the rest is found in the
//   reads the lines use, not one statement per group. A group's company is
//   always a condition (a company coded 0 no longer lists every company's).
// - A line is its own salary row (company, contract, start date and
//   sequence: two changes of one date are two lines), and its previous
//   salary is the row in force at the reference date among the rows before
//   it, never the line itself: an admission row and a change of the same day
//   compare the change with the admission salary. Each company's salary
//   rows before the period are read once (after the simulation's writes),
//   up to the latest date a previous salary can stand on; with the lines,
//   which are the period's rows of their contracts, they hold every row a
//   line's previous salary can be, found in memory.
// - "pQuebra" and "pNivelOrg" outside their ranges are read as the nearest
//   value (pQuebra 1..3, pNivelOrg from 0).
// - A change across salary types (a monthly salary to an hourly one) prints
//   the previous salary but no percentage: the two amounts are no raise of
//   one another. Both still enter the group sums.
// - The union in force is worked out for every contract only when a union
//   selection reads it; without one the main query joins the contracts as
//   they are (the union's look-up per contract was most of its cost).
// - A line's workplace (the latest transfer on or before the end of the
//   period, with its establishment and unit) and position (the latest start
//   on or before the line's date, with its description) come from one read
//   of each company's catalogues, found in memory (Kcontratoemvigor's rows
//   in force and rows by code); the main query keeps its
//   workplace join only for an establishment or org-chart selection, which
//   filters on it. The lines are ordered by company, contract, start and
//   sequence in memory, as the main query's ORDER BY did.
#include <memory>
#include <string>

#include "db/Kutildb.h"
#include "report/Krwbasedll.h"
#include "rtl/DateTime.h"

class TkrolORSalarioAlterado : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORSalarioAlterado(Krwclass::TkrwReport* ARep);
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void AntesConfigurar(Kfracontrole::TkPainel* AParent) override;

  // The employees of a closed innermost group without a salary change in
  // the period (sections 12 to 14); nothing unless "pListarSemAumento" is "1".
  void FuncSemAlteracao(int CodigoEmpresa, int CodigoEstab, const std::string& ClassifOrgan);
  void LinhaEmBranco() { RepPrintSection(9); }

  // The text of a salary type (1..6; empty for any other).
  static std::string TextoTipoSalario(int tipo);

 private:
  rtl::TDateTime FDataEmissao = 0;
  rtl::TDateTime FDataInicial = 0;
  rtl::TDateTime FDataFinal = 0;
  // The company reads the lines and the employees without change share.
  struct TDados;
  std::shared_ptr<TDados> FDados;
};
