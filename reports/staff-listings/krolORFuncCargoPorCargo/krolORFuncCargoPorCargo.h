#pragma once
// TkrolORFuncCargoPorCargo: the employees of the main query grouped by
// company, establishment, org-chart unit (one or more levels), function
// (optional) and position, with the hourly and monthly salary worked out
// from the salary type, the months of service and the class type; every
// group closes with its salary sums and its count of distinct contracts.
//
// Decisions:
// - A salary type that divides by the monthly load (monthly, daily) shows 0
//   as the hourly salary when the contract has no load (0 or none); the
//   monthly salary stays as the table gives it.
// - Every level counts the distinct contracts of its own group: the position
//   level from the contracts it printed, each outer level (function,
//   org-chart units, establishment, company) from the counts of the
//   positions closed inside it.
// - pQuebra below 1 is read as 1 and above 3 as 3 (the panel offers 1..3);
//   pNivelOrg below 0 is read as 0.
// - The active company of the function switch is bound into the look-up;
//   a setting that is not a whole number counts as no company.
#include <set>
#include <string>

#include "report/Krwbasedll.h"

class TkrolORFuncCargoPorCargo : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // Whether the report groups by function: the parameter exists, its panel
  // field is visible and its value is "1".
  bool FuncaoEmUso();

  // The monthly and the hourly salary of a salary type, value and monthly
  // load in minutes.
  struct TSalarios {
    double Mes = 0;
    double Hora = 0;
  };
  static TSalarios Salarios(int tipoSalario, double valor, double cargaMinutos);
};
