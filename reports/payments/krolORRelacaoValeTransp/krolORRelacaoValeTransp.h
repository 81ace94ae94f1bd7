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
