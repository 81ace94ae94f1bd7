/*
 * Checks dates written out in Portuguese: month in words, day and year in digits, weekday in front
 * on request.
 */
#include <gtest/gtest.h>

#include "KutilDataExtenso.h"
#include "rtl/DateUtils.h"

TEST(DataExtenso, DayMonthAndYearInWords) {
  EXPECT_EQ(Kutil::DataExtenso(rtl::EncodeDate(2024, 3, 5), false), "5 de março de 2024");
  EXPECT_EQ(Kutil::DataExtenso(rtl::EncodeDate(2024, 12, 31), false), "31 de dezembro de 2024");
  EXPECT_EQ(Kutil::DataExtenso(rtl::EncodeDate(2024, 3, 5), true), "terça-feira, 5 de março de 2024");
}
