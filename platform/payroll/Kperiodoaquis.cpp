/*
 * Cuts an acquisition period off at a base date, comparing whole days so that a time of day cannot
 * change which case applies.
 */
#include "payroll/Kperiodoaquis.h"

#include <cmath>

namespace Kperiodoaquis {

rtl::TDateTime TkPERIODOAQUIS::GetDataFinalAtual(rtl::TDateTime dataInicial, rtl::TDateTime dataFinal,
                                                 rtl::TDateTime dataBase) {
  const double inicio = std::floor(dataInicial);
  const double base = std::floor(dataBase);
  if (base >= std::floor(dataFinal)) return dataFinal;
  if (base < inicio) return inicio - 1;
  return base;
}

}  // namespace Kperiodoaquis
