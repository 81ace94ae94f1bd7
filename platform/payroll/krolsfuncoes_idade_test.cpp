// Ages on a pinned clock, around birthdays.
#include <gtest/gtest.h>

#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace {

using rtl::EncodeDate;

TEST(CalcularIdadeAnos, WholeYearsOnThePinnedDay) {
  const struct {
    rtl::TDateTime hoje, nascimento;
    int idade;
  } casos[] = {
      {EncodeDate(2024, 3, 10), EncodeDate(2010, 3, 10), 14},  // the birthday itself
      {EncodeDate(2024, 3, 9), EncodeDate(2010, 3, 10), 13},   // the day before
      {EncodeDate(2024, 2, 10), EncodeDate(2010, 3, 10), 13},  // an earlier month, a later day
      {EncodeDate(2024, 12, 31), EncodeDate(2006, 1, 1), 18},
      {EncodeDate(2023, 2, 28), EncodeDate(2008, 2, 29), 14},  // 29/02 not reached in a common year
      {EncodeDate(2023, 3, 1), EncodeDate(2008, 2, 29), 15},
      {EncodeDate(2024, 2, 29), EncodeDate(2008, 2, 29), 16},
      {EncodeDate(2024, 3, 10), EncodeDate(2024, 3, 10), 0},  // born today
      {EncodeDate(2024, 3, 10), EncodeDate(2025, 1, 1), 0},   // a date still to come
  };
  for (const auto& c : casos) {
    rtl::TScopedClock relogio(c.hoje);
    EXPECT_EQ(Krolsfuncoes_u::CalcularIdadeAnos(c.nascimento), c.idade)
        << rtl::DateToStr(c.nascimento) << " em " << rtl::DateToStr(c.hoje);
  }
}

}  // namespace
