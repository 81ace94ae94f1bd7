#pragma once
// TkrolORQuadroHorario: the employees of the main query with the schedule
// each follows, grouped by company and, by choice, establishment and
// organisational unit, with the sum of "Totalizador" per group. A weekly
// schedule prints as one summary line or as the four marks of its first day
// and the weekly rest; any other schedule as its working days.
//
// Decisions:
// - The rows are ordered by the dataset's index (company, the breaks chosen,
//   then name and contract or contract and name), never by the statement:
//   company and contract name one row, so the order is whole.
// - A record of two marks (n = 4) cannot hold more than six marks,
//   so it never gets the "more than 6" message; its two marks print as
//   entry and exit.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "rtl/Variant.h"

#include "report/Krwbasedll.h"

class TkrolORQuadroHorario : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void LinhaFuncionario(int codigoEscala);
  void Marcacoes(int codigoEscala);

  uint8_t FpHorario = 0;
  uint8_t FTpQuebra = 0;
  uint8_t FTpQuebraPagina = 0;
  uint8_t FOrdenar = 0;
  int FTotalRegistro = 0;
  int FRegistro = 0;
  std::map<int, int> FTotalEscala;  // detail rows per schedule
  // Each schedule is read once a run: many employees follow few schedules.
  std::map<int, std::string> FResumos;                               // the one-line text
  std::map<int, std::pair<rtl::Variant, std::string>> FMarcacoes;  // the array, its rest

};
