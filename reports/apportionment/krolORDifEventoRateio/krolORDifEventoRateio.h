#pragma once
// TkrolORDifEventoRateio: for each company and calculation period of the main
// query, compares every calculated event of every contract with the sum of
// its apportioned shares (CALCULORATEIO) and lists the events whose shares do
// not add up to the event's value: event value, apportioned sum, difference.
// Events of the deduction and informative structures are left out.
//
// Decisions:
// - Kept as the calculation stores it: the name blank-out compares names
//   only, so a different contract with the same name as the line before also
//   prints without its code; the two blank-outs (employee, event) are
//   independent and kept across the main rows.
// - "pOrdenar" outside 1 to 4 sets no order: the lines print in the table's
//   own order after the inserts.
// - The contract's name is FUNCCONTRATO.NOMEFUNC (the name per contract).
// - Cancelling in the progress display has no effect: the comparison is
//   cheap and a partial check list would read as complete.
#include <string>
#include <string_view>

#include "report/Engine.h"

class TkrolORDifEventoRateio : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;

  std::string Versao() override { return "[versao: 1.1.0.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // The difference of an event found among the shares: 0 when both values
  // are equal, else the difference of the two rounded to cents (so sums that
  // only differ below a cent give 0).
  static double DiferencaRateio(double valorEvento, double valorRateio);
  // Events of these structures are never compared.
  static bool EstruturaExcluida(std::string_view codigoEstrut);
};
