#pragma once
// TkrolORRelacaoEventoAcum: the calculated events accumulated over a range
// of competences. The main query reads the range's calculated events as
// stored, unsorted; MontarLinhas orders them and puts each together with its company, contract, event,
// the workplace and position in force and the union's cash-shortage kind,
// from one read of each catalogue; the listing sorts the rows, adds each
// employee's rows of one event into one line (value, reference, base,
// position, situation at the end of the range) and prints them grouped by
// company, establishment, org-chart unit and event, with a total per group.
//
// Decisions:
// - The rows of one employee, event and competence (the competence's
//   monthly payroll with its differences or supplementary periods) come in
//   the order of their period's code, then of the complementary number: the
//   table's key. The reference rule and the line's position take them in
//   that order.
// - A line is one employee's rows of one event: a change of company, event
//   or contract starts a new line.
// - Only references above the running sum are added (10, 5, 20 give 30); the
//   line shows that sum as its reference and the base of the same rows, as
//   the event total does for its lines.
// - Every amount (lines and totals) is divided by the quotation of the run.
// - A group header clears the total's figures, so a header line never shows
//   the previous total's count, reference or base.
#include <memory>
#include <string>

#include "db/Kutildb.h"
#include "payroll/Krolomascevento.h"
#include "report/Krwbasedll.h"

namespace RelacaoEventoAcum {
// The listing's rows put together from the main query's calculated events
// (in any order) and one read of each catalogue, with the columns of the
// statement that joined them per row, in the listing's order (see the source
// for the rules in force). Without comLocais the workplace's columns
// (establishment and unit) are null.
std::unique_ptr<Db::TkClientDataSet> MontarLinhas(Db::TkClientDataSet& eventos, bool comLocais = true);
}  // namespace RelacaoEventoAcum

class TkrolORRelacaoEventoAcum : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  std::unique_ptr<Krolomascevento::TrolOMascEvento> FMascEvento;
};
