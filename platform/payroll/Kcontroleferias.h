#pragma once
// TControleFerias: the days of a vacation receipt and how many of them fall
// in a calculation period, for charges paid with a receipt (health plan,
// alimony) that a period takes in proportion.
//
// Decisions:
// - The receipt's days are its enjoyment days plus its bonus days.
// - In the period: the enjoyment days between the receipt's first and last
//   day (the last day is first + days - 1 when not given) that lie in the
//   period, plus the bonus days when the bonus date lies in it.
#include "rtl/DateTime.h"

namespace Kcontroleferias {

class TControleFerias {
 public:
  void SetDataInicialFerias(rtl::TDateTime d) { FInicio = d; }
  void SetDataFinalFerias(rtl::TDateTime d) { FFim = d; }
  void SetDataAbono(rtl::TDateTime d) { FAbono = d; }
  void SetDiasFerias(int dias) { FDias = dias; }
  void SetDiasAbono(int dias) { FDiasAbono = dias; }
  void SetDataInicialCalculo(rtl::TDateTime d) { FCalcInicio = d; }
  void SetDataFinalCalculo(rtl::TDateTime d) { FCalcFim = d; }

  int TotalDiasRecibo() const;
  int DiasReciboNoPeriodo() const;

 private:
  rtl::TDateTime FInicio = 0, FFim = 0, FAbono = 0, FCalcInicio = 0, FCalcFim = 0;
  int FDias = 0, FDiasAbono = 0;
};

}  // namespace Kcontroleferias
