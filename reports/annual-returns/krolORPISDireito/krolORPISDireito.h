#pragma once
// The employees of the host's main query entitled to the PIS salary bonus of
// a base year (the year of pDataEmissao minus one): registered in PIS for 60
// months or more at the year end, with a contract type that enters the RAIS,
// and with an average FGTS base over the year of at most two minimum wages
// (the year's bases in minimum wages, divided by 12 whatever the number of
// months found). One section 8 per entitled employee.
//
// Decision on the minimum wage of a competence: the row of the contract
// type's INSS table is sought with the exact key (competence plus one
// month); on a miss the row in force at that key is used (the last one at or
// before it), never whichever row happened to be current. With no row in
// force the competence adds nothing.
//
// The main query starts at the persons with a PIS date and finds their
// contracts by the person's index: the "+ 0" on the person's code keeps the
// plan from reading every contract of the company to look up its person,
// when only about one person in six has a PIS date.
#include <string>

#include "db/Kutildb.h"
#include "report/Engine.h"

namespace krolORPISDireito {

class TkrolORPISDireito : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORPISDireito(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  // The minimum wage in force for the competence on the contract type's
  // rows; 0.0 when none is in force.
  static double SalarioMinimo(Db::TkClientDataSet& salarios, rtl::TDateTime compet);
};

}  // namespace krolORPISDireito
