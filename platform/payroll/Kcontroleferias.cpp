/*
 * Counts a vacation receipt's days, in total or within the calculation period, from the values set
 * beforehand.
 */
#include "payroll/Kcontroleferias.h"

#include <algorithm>
#include <cmath>

namespace Kcontroleferias {

int TControleFerias::TotalDiasRecibo() const { return std::max(0, FDias) + std::max(0, FDiasAbono); }

int TControleFerias::DiasReciboNoPeriodo() const {
  int dias = 0;
  if (FInicio.Val != 0 && FDias > 0) {
    const double inicio = std::floor(FInicio.Val);
    const double fim = FFim.Val != 0 ? std::floor(FFim.Val) : inicio + FDias - 1;
    const double de = std::max(inicio, std::floor(FCalcInicio.Val));
    const double ate = std::min(fim, std::floor(FCalcFim.Val));
    // Both ends count: 10 days from day 100 end on 109, and a period of 105 to 120 takes 5.
    if (ate >= de) dias += static_cast<int>(ate - de) + 1;
  }
  if (FAbono.Val != 0 && FAbono.Val >= std::floor(FCalcInicio.Val) && FAbono.Val < std::floor(FCalcFim.Val) + 1)
    dias += std::max(0, FDiasAbono);
  return dias;
}

}  // namespace Kcontroleferias
