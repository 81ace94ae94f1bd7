#pragma once
// "Relação de Diferença de Líquidos": per employee of a calculation, the
// stored net (event 5020) against the net recomputed from the calculated
// events (provents + advantages - discounts), with the difference, sorted and
// grouped by company, establishment and org chart, six sums per group.
//
// Decisions:
// - The period filter goes through the platform's period-filter helper: a
//   text that is not a whole number raises a parameter error before any
//   statement runs, so it never reaches the filter.
// - The run's state (matrix, group sums, cursors) is local to the run; the
//   class keeps no fields.
// - A contract's net value and its sums by type are read once per company
//   and period, not per line; a contract with several rows of the net event
//   in one period shows the last by the key (the highest COMPLEMENTAR).
// - The workplace is the contract's in force at the payroll's end
//   (DATAFINALFOLHA, else the period's end, else the competence's last day):
//   the transfer on or before that day with no later one by then; none, no
//   establishment. Each company's transfers, establishments and org-chart
//   units are read once and the rows put together in memory
//   (Kcontratoemvigor), in the columns the statement joining them gave; the
//   establishment selection alone joins the workplace in force to the
//   statement, as its condition reads it.
// - The statement reads its rows in no set order (the period and company
//   first, then the contracts with an event of the period, each probed by
//   key): the listing sorts them itself by company, period, the chosen
//   breaks, name or not, and contract, one row per contract and period, so
//   the order read never shows.
#include <functional>

#include "report/Engine.h"

class TkrolORLiquidoDiferenca : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORLiquidoDiferenca(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}
  ~TkrolORLiquidoDiferenca() override;

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void AntesConfigurar(Kfracontrole::TkPainel* AParent) override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  std::function<void(Kpqclass::TkpqQuery*)> FOnBeforeOpen;
};
