#pragma once
// "Pagamentos a Outras Empresas": the payments to other companies for
// services with social-security retention (gross amount, INSS base and
// value, income-tax base, value and rate, special-retirement bases and
// values), grouped by company and, on request, establishment and org chart,
// with a heading when a group opens and the twelve totals when it closes.
// "pTipo" chooses the column blocks: 1 (and empty) both, 2 the second only,
// any other value the first only.
//
// Decisions:
// - "pTipo" is read once, as an integer with default 1, for detail lines,
//   totals and the column headings alike.
// - The rate total ("C11") is the sum of the payments' rates, as the other
//   totals are sums.
// - "pQuebra" below 1 is taken as 1, above 3 as 3.
#include "report/Engine.h"

class TkrolOROutraEmpPgto : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolOROutraEmpPgto(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}
  ~TkrolOROutraEmpPgto() override;

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // After the page heading (section 1): the column headings of the blocks.
  void ImprimirCabecalhoColunas(Krwclass::TkrwReport* Sender, int Section);

 private:
  void Executar();
  int FTipo = 1;
};
