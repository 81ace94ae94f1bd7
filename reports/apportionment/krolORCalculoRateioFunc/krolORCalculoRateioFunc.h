#pragma once
// TkrolORCalculoRateioFunc (per-employee register): the calculation of a
// period as one line per employee and apportionment unit (other company,
// cost centre, class type), grouped by company, establishment and unit, with
// each line's and group's provents, discounts, INSS bases, employer INSS and
// cost. Query 0 gives the period's contracts, query 1 the period's
// calculated events and their shares as stored; the run puts the lines (one
// per contract and unit) and each line's event rows together.
//
// Decisions:
// - The lines are put together in memory (Rateio::LinhasDoPeriodo), as one statement
//   joining each contract to the distinct units of its shares, their names
//   and the salary in force would give them: a unit's names by its codes
//   (the cost centre and class type of the contract's company), the salary
//   of the latest start on or before the payroll's end, then the highest
//   sequence (none without that end), the lines ordered by period, company,
//   establishment, other company, cost centre, class type (a code absent
//   first) and contract. A contract's units differ, so no two lines tie.
//   A class-type selection selects the shares the units come from, so a
//   contract without a share of a selected type has no line.
// - With a currency ("pMoeda") every money value of a line and of a total is
//   divided by the quote of the chosen day, as in the other apportioned
//   registers; the line count "R19" is not.
// - An employee split over several units is one employee above the unit:
//   the establishment's and company's count ("R19") and salary ("R16")
//   take him once; each unit's line and totals keep his own.
// - A group's base is the line formula applied to the group's slot totals
//   (slot 50 as it was before the line added slot 58 to it, no slot 63), so
//   a group's "R57" and "R59" are the sums of its lines'.
// - A line reads the event rows of its employee and period whose unit codes
//   are its own, a code it lacks absent from the row too: a unit of an other
//   company alone and one of that company with a cost centre each print
//   their own shares, and a line without unit takes the whole events of a
//   contract without shares. Every row read for a line adds, the total
//   events (5020 to 5023) too: two shares of one event on one unit, or an
//   original and a complementary calculation's row, both count whatever
//   order they come in. Kept as the calculation stores it: a unit with only a class type sums all of the employee's tax
//   rows, since the tax totals carry no class type; the refusal of an
//   agreement payroll reads the first row only.
// - The class lives in its own namespace: another deliverable has a report
//   class of the same name.
#include <array>
#include <string>
#include <string_view>

#include "report/Engine.h"

namespace KrolORCalculoRateioFunc {

// The 65 value slots of a line or of a group's totals.
using TSlots = std::array<double, 65>;

// Sorts one event row into the line's slots (by event, structure and
// procedure code).
void ClassificarEvento(TSlots& s, int codigoEvento, std::string_view estrut, int proced, double valor);

// The printed values of a line or of a group total, before currency and
// format: "R57" (base), "R58" and "R59". A line's slot 50 already holds
// slot 58 (ValoresLinha adds it).
struct TValoresDerivados {
  double Base = 0, R58 = 0, R59 = 0;
};
// Adds slot 58 to slot 50 (the line keeps it) and derives the line's values.
TValoresDerivados ValoresLinha(TSlots& s, bool diminuiSalFam);
// The same values from a group's totals, whose slot 50 holds the lines'
// slot 58 as well.
TValoresDerivados ValoresGrupo(const TSlots& t, bool diminuiSalFam);

class TkrolORCalculoRateioFunc : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORCalculoRateioFunc(Krwclass::TkrwReport* ARep);

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;
};

}  // namespace KrolORCalculoRateioFunc
