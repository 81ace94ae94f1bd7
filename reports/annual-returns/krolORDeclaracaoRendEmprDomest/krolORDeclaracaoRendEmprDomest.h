#pragma once
// The yearly declaration of a domestic employee's income and of the INSS
// the employer collected on its GPS guides: one line per guide of the host's
// main query (contribution base, remuneration, the employer's INSS at the
// rate of the line's date, the difference), a closing line for the one third
// of vacation pay and the totals; one page per employee.
//
// Decisions on points the callers leave open:
// - The rate of a date is 12 % before 01/10/2015 and the report's rate from
//   then on; every line uses the rate of its own date, the 13th salary's
//   difference included (with the panel's rate emptied before 2015 that line
//   would otherwise take 0 % and show its whole INSS as difference).
// - The 13th salary's remuneration takes the guide's base when the two differ
//   by less than 0.03, compared in whole cents.
// - The employer block joins the responsible partner as an outer join: a
//   company without one still shows its establishment's name and number.
#include <string>

#include "db/Kutildb.h"
#include "report/Engine.h"
#include "rtl/DateTime.h"

namespace krolORDeclaracaoRendEmprDomest {

class TkrolORDeclaracaoRendEmprDomest : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORDeclaracaoRendEmprDomest(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // The employer's rate in percent for a date, given the rate in force from
  // 01/10/2015.
  static double Aliquota(rtl::TDateTime data, double aliquota);

 private:
  double FpAliquota = 12.0;
  double FAValorAvo13 = 0.0;
  rtl::TDateTime FpAnoBase = 0;
  Kutildb::TDataSetPtr FCurSalario13;
};

}  // namespace krolORDeclaracaoRendEmprDomest
