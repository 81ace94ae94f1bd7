// The current end of an acquisition period at a base date.
#include "payroll/Kperiodoaquis.h"

#include <gtest/gtest.h>

#include "rtl/DateUtils.h"

namespace {

using Kperiodoaquis::TkPERIODOAQUIS;
using rtl::EncodeDate;

TEST(TkPERIODOAQUIS, CurrentEndIsTheBaseDateInsideThePeriodAndClampedOutside) {
  const auto inicio = EncodeDate(2024, 3, 1), fim = EncodeDate(2025, 2, 28);
  struct Caso {
    rtl::TDateTime base, esperado;
  } casos[] = {
      {EncodeDate(2024, 8, 15), EncodeDate(2024, 8, 15)},         // inside
      {inicio, inicio},                                           // the first day
      {fim, fim},                                                 // the last day
      {EncodeDate(2025, 6, 1), fim},                              // after the end
      {EncodeDate(2024, 1, 10), EncodeDate(2024, 2, 29)},         // before the start: no twelfths
      {EncodeDate(2024, 8, 15) + 0.75, EncodeDate(2024, 8, 15)},  // the time of day does not count
  };
  for (const auto& c : casos)
    EXPECT_EQ(TkPERIODOAQUIS::GetDataFinalAtual(inicio, fim, c.base), c.esperado) << c.base;
}

}  // namespace
