#pragma once
// TkPERIODOAQUIS: what the reports ask of an acquisition period besides its
// stored columns.
//
// Decisions:
// - The current end of an open period at a base date is the period's end
//   when the base date is on or after it, the base date when it falls inside
//   the period, and the day before the start when the base date is before the
//   period: such a span earns no twelfths.
#include "rtl/DateTime.h"

namespace Kperiodoaquis {

class TkPERIODOAQUIS {
 public:
  static rtl::TDateTime GetDataFinalAtual(rtl::TDateTime dataInicial, rtl::TDateTime dataFinal,
                                          rtl::TDateTime dataBase);
};

}  // namespace Kperiodoaquis
