#pragma once
// "Relação de Vale-Transporte": the transport vouchers of a competence, per
// employee and line the passes and their value, and the employee's net
// voucher discount from the calculated payroll, with counts and totals per
// company, establishment, org chart, other company, line or employee, and
// (pTipo 3) a closing summary of every total line.
//
// Decisions:
// - "pQuebra" below 1 is taken as 1, above 6 as 6.
// - Every matrix row is positioned by its own bookmark (the matrix-walk
//   helper's), so rows with equal keys each print once.
// - The net discount counts the calculated events of the voucher structures
//   by the event's numeric kind (discount 3, provent 1), over every period of
//   the company in the competence; an employee's discount counts on the
//   first of its rows in a company.
// - The discounts are read once per company and competence, for the
//   contracts with a voucher in it (the run's contract and line selections
//   applied): the competence's periods and the voucher events are named in
//   the statement so each calculated row is found by its key. A contract's
//   net adds its structures' sums in the order the database sorts the
//   structures, as when each employee was read on its own.
// - The workplace of a voucher row is the contract's transfer with no later
//   one before the month after the competence (one row a date: the same row
//   as the latest date).
// - The companies, establishments, org-chart units and lines (with their
//   other company) are read once a run and joined to the voucher rows in
//   memory, by code (Kcontratoemvigor::TLinhasPorCodigo: a unit's code as
//   the database compares it); a row whose company or line has no row is
//   left out, an establishment or unit without one is null, as when one
//   statement joined them.
#include "report/Krwbasedll.h"

class TkrolORRelacaoValeTransp : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORRelacaoValeTransp(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
