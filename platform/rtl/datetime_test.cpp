/*
 * Date and time values are written as text, read back and moved along the calendar, with each
 * result held against a known one. A TDateTime counts days from 30/12/1899 and keeps the time of
 * day as a fraction of a day. Many checks share one constant moment whose fields all differ, so a
 * mix-up of day, month, hour or minute shows in the result. Where the current date matters,
 * TScopedClock fixes it for the length of a scope.
 */
#include <gtest/gtest.h>

#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

using namespace rtl;

namespace {
// Wednesday 05/10/1988 14:07:09.045
const TDateTime kMoment = EncodeDateTime(1988, 10, 5, 14, 7, 9, 45);
}  // namespace

// Letter case in a pattern makes no difference, and quoted parts are copied as they stand. An
// am/pm or A/P marker turns the hour to the twelve-hour form, so 14:07 prints as "2:07 pm" with
// "h:nn am/pm".
TEST(FormatDateTime, Patterns) {
  struct Case {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"dd/mm/yyyy", "05/10/1988"},
      {"d/m/yy", "5/10/88"},
      {"mm/yyyy", "10/1988"},
      {"MM/YYYY", "10/1988"},
      {"d \"de\" mmmm \"de\" yyyy", "5 de outubro de 1988"},
      {"mm", "10"},
      {"ddd", "Qua"},
      {"dddd", "quarta-feira"},
      {"mmm", "out"},
      {"mmmm", "outubro"},
      {"dd/mm/yyy", "05/10/1988"},  // three y: the four-digit year
      {"hh:nn:ss.zzz", "14:07:09.045"},
      {"hh:mm", "14:07"},  // m right after an hour is the minute
      {"h:nn am/pm", "2:07 pm"},
      {"h:nn A/P", "2:07 P"},
      {"ddddd", "05/10/1988"},
      {"dddddd", "5 de outubro de 1988"},
      {"c", "05/10/1988 14:07:09"},
      {"'Data:' dd", "Data: 05"},
      {"t|tt", "14:07|14:07:09"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.pattern, kMoment), c.expected) << c.pattern;
  // Month and day names with accents must come out whole; 2 March 2024 is a Saturday.
  EXPECT_EQ(FormatDateTime("mmmm", EncodeDate(2024, 3, 1)), "março");
  EXPECT_EQ(FormatDateTime("ddd", EncodeDate(2024, 3, 2)), "Sáb");
}

TEST(FormatDateTime, ShortTexts) {
  EXPECT_EQ(DateToStr(kMoment), "05/10/1988");
  EXPECT_EQ(DateToStr(TDateTime(0)), "30/12/1899");
  EXPECT_EQ(TimeToStr(kMoment), "14:07:09");
  EXPECT_EQ(DateTimeToStr(kMoment), "05/10/1988 14:07:09");
  EXPECT_EQ(DateTimeToStr(EncodeDate(1988, 10, 5)), "05/10/1988");  // no time, no time text
  // The first ten characters of a date's text are its day.
  EXPECT_EQ(DateTimeToStr(kMoment).substr(0, 10), "05/10/1988");
}

TEST(StrToDate, AcceptedAndRefusedTexts) {
  // Two kinds of text depend on today's year. "05/10" takes the year 2024, and a two-digit year
  // falls in the hundred years that start fifty years back, 1974 to 2073: "74" gives 1974 and "73"
  // gives 2073. Without the fixed clock these rows would change their result as years pass.
  TScopedClock pin(EncodeDate(2024, 6, 15));
  struct Case {
    const char* text;
    bool ok;
    int y = 0, m = 0, d = 0;
  } cases[] = {
      {"05/10/1988", true, 1988, 10, 5}, {"5/1/88", true, 1988, 1, 5},  {"5/1/24", true, 2024, 1, 5},
      {"5/1/74", true, 1974, 1, 5},      {"5/1/73", true, 2073, 1, 5},  {" 05/10/1988", true, 1988, 10, 5},
      {"05/10", true, 2024, 10, 5},      {"29/02/2024", true, 2024, 2, 29},
      {"05/10/1988 ", false},            {"29/02/2023", false},         {"2024-10-05", false},
      {"05.10.1988", false},             {"", false},                   {"05/10/19888", false},
      {"32/01/2024", false},             {"5//2024", false},
  };
  for (const auto& c : cases) {
    TDateTime d;
    // An ASSERT leaves the test at the first mismatch, because the checks below rely on d having
    // been filled in exactly when the row says so.
    ASSERT_EQ(TryStrToDate(c.text, d), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(d, EncodeDate(c.y, c.m, c.d)) << c.text;
      EXPECT_EQ(StrToDate(c.text), d);
    } else {
      EXPECT_THROW(StrToDate(c.text), EConvertError) << c.text;
      // The default is day -1, so a function that answered day 0 for a refused text would not
      // pass.
      EXPECT_EQ(StrToDateDef(c.text, TDateTime(-1)), TDateTime(-1)) << c.text;
    }
  }
}

TEST(StrToDate, DateAndTime) {
  EXPECT_EQ(StrToDateTime("05/10/1988 14:07:09.045"), kMoment);
  // More than one blank may stand between date and time, and seconds left out count as zero.
  EXPECT_EQ(StrToDateTime("05/10/1988  14:07"), EncodeDateTime(1988, 10, 5, 14, 7, 0, 0));
  EXPECT_EQ(StrToDateTime("05/10/1988"), EncodeDate(1988, 10, 5));
  // A time alone has day zero, so the result is just the fraction of the day.
  EXPECT_EQ(StrToDateTime("14:30"), EncodeTime(14, 30, 0, 0));
  EXPECT_EQ(StrToDateTime(DateTimeToStr(kMoment)), EncodeDateTime(1988, 10, 5, 14, 7, 9, 0));  // reads its own text
  // In order: no blank between date and time, an hour out of range, an hour without minutes, and a
  // trailing blank.
  for (const char* bad : {"05/10/198814:07", "05/10/1988 25:00", "05/10/1988 14", "14:07 "})
    EXPECT_THROW(StrToDateTime(bad), EConvertError) << bad;
  EXPECT_EQ(StrToDateTimeDef("x", TDateTime(3)), TDateTime(3));
}

TEST(DateArithmetic, EncodeDecode) {
  // These three fix the origin of the count: 30/12/1899 is day 0, so 1 January 1900, two days
  // later, is day 2.
  EXPECT_EQ(EncodeDate(1899, 12, 30), TDateTime(0));
  EXPECT_EQ(EncodeDate(1900, 1, 1), TDateTime(2));
  EXPECT_EQ(EncodeDate(1988, 10, 5), TDateTime(32421));
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_THROW(EncodeDate(2023, 13, 1), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  // Steps of 37 days land on changing days and months, from 1897 into the twenty-second century,
  // with day numbers on both sides of zero.
  for (int day = -800; day < 80000; day += 37) {
    // Before 1899 the day counts down and the time of day still counts up:
    // -1.75 is 29/12/1899 18:00.
    int y = 0, m = 0, d = 0;
    // The fraction must not shift the date. For day -800 the value is -800.75, which still belongs
    // to day -800; rounding down would give -801.
    DecodeDate(TDateTime(day < 0 ? day - 0.75 : day + 0.75), y, m, d);
    EXPECT_EQ(EncodeDate(y, m, d), TDateTime(day)) << day;
  }
  Word h = 0, n = 0, s = 0, z = 0;
  DecodeTime(kMoment, h, n, s, z);
  EXPECT_EQ((std::vector<int>{h, n, s, z}), (std::vector<int>{14, 7, 9, 45}));
  // Less than a hundredth of a millisecond before midnight counts as midnight, so the day is 6 and
  // not 5.
  EXPECT_EQ(DayOf(TDateTime(32421.9999999999)), 6);
  // The time is added to the magnitude: day -1 at 18:00 is -1.75, not -0.25. Moving by months must
  // take the two parts separately, or the hour would change.
  const TDateTime before = EncodeDateTime(1899, 12, 29, 18, 0, 0, 0);
  EXPECT_EQ(before, TDateTime(-1.75));
  EXPECT_EQ(IncMonth(before, -1), EncodeDateTime(1899, 11, 29, 18, 0, 0, 0));  // rounds to the millisecond: next midnight
}

// When the target month is too short the day is cut to its last one: 31 January plus one month is
// 29 February 2024. Steps may cross years in both directions: May 2024 less 17 months is December
// 2022, which has a 31st to keep.
TEST(DateArithmetic, MonthEndsAndLeapYears) {
  struct Case {
    TDateTime from;
    int months;
    TDateTime expected;
  } cases[] = {
      {EncodeDate(2024, 1, 31), 1, EncodeDate(2024, 2, 29)},   {EncodeDate(2023, 1, 31), 1, EncodeDate(2023, 2, 28)},
      {EncodeDate(2024, 3, 31), -1, EncodeDate(2024, 2, 29)},  {EncodeDate(2023, 12, 15), 1, EncodeDate(2024, 1, 15)},
      {EncodeDate(2024, 5, 31), -17, EncodeDate(2022, 12, 31)}, {EncodeDate(2024, 2, 29), 12, EncodeDate(2025, 2, 28)},
  };
  for (const auto& c : cases) EXPECT_EQ(IncMonth(c.from, c.months), c.expected) << DateToStr(c.from) << c.months;
  EXPECT_EQ(IncMonth(kMoment, 1), EncodeDateTime(1988, 11, 5, 14, 7, 9, 45));  // keeps the time

  const TDateTime feb = EncodeDateTime(2024, 2, 10, 8, 0, 0, 0);
  EXPECT_EQ(StartOfTheMonth(feb), EncodeDate(2024, 2, 1));
  EXPECT_EQ(EndOfTheMonth(feb), EncodeDateTime(2024, 2, 29, 23, 59, 59, 999));
  // The last millisecond of the month still belongs to the 29th; rounding here would give 1 March.
  EXPECT_EQ(DateOf(EndOfTheMonth(feb)), EncodeDate(2024, 2, 29));
  EXPECT_EQ(StartOfTheYear(feb), EncodeDate(2024, 1, 1));
  EXPECT_EQ(EndOfTheYear(feb), EncodeDateTime(2024, 12, 31, 23, 59, 59, 999));
  // A century year is a leap year only if 400 divides it, so 1900 has a February of 28 days and
  // 2000 one of 29.
  EXPECT_EQ(DaysInMonth(EncodeDate(1900, 2, 1)), 28);
  EXPECT_EQ(DaysInAMonth(2000, 2), 29);
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(2023));
  EXPECT_EQ(IncDay(EncodeDate(2024, 2, 28), 2), EncodeDate(2024, 3, 1));
  // Packs three checks into one number: 1988 * 10000 + 10 * 100 + 5.
  EXPECT_EQ(YearOf(kMoment) * 10000 + MonthOf(kMoment) * 100 + DayOf(kMoment), 19881005);
}

TEST(DateArithmetic, WeekdaysAndDistances) {
  EXPECT_EQ(DayOfWeek(kMoment), 4);  // Wednesday
  // Sunday is 1 and Saturday 7, and day 0 was a Saturday. Day -1 must give 6, which a plain C++
  // remainder would miss, since it is negative for negative numbers.
  EXPECT_EQ(DayOfWeek(TDateTime(0)), 7);
  EXPECT_EQ(DayOfWeek(TDateTime(1)), 1);
  EXPECT_EQ(DayOfWeek(TDateTime(-1)), 6);
  const TDateTime a = EncodeDate(2024, 1, 1);
  // Only whole days count, so one day and 23:59 is 1. The order of the arguments does not matter,
  // as the next line shows.
  EXPECT_EQ(DaysBetween(a, EncodeDateTime(2024, 1, 2, 23, 59, 0, 0)), 1);
  EXPECT_EQ(DaysBetween(EncodeDate(2024, 3, 1), a), 60);
  EXPECT_EQ(DaysBetween(a, TDateTime(a.Val + 1 - 1e-9)), 1);  // within half a millisecond of a day
  // Years are spans of 365.25 days, not calendar birthdays.
  EXPECT_EQ(YearsBetween(a, TDateTime(a.Val - 18 * 365.25)), 18);
  // 18 * 365.25 is 6574.5 days; one day less is just short of 18 spans, so the result is 17.
  EXPECT_EQ(YearsBetween(TDateTime(a.Val - 18 * 365.25 + 1), a), 17);
  EXPECT_EQ(YearsBetween(a, EncodeDate(2023, 1, 1)), 0);  // 365 days
  // 366 days is slightly more than 365.25, so this already counts as a year.
  EXPECT_EQ(YearsBetween(a, EncodeDate(2022, 12, 31)), 1);
}

TEST(Clock, PinnedForTests) {
  {
    TScopedClock pin(EncodeDateTime(2024, 5, 31, 10, 30, 0, 0));
    EXPECT_EQ(Now(), EncodeDateTime(2024, 5, 31, 10, 30, 0, 0));
    EXPECT_EQ(Date(), EncodeDate(2024, 5, 31));
    {
      // Pins nest: the inner one hides the outer, and leaving its scope brings the outer moment
      // back instead of the system clock.
      TScopedClock inner(EncodeDate(2000, 1, 1));
      EXPECT_EQ(Date(), EncodeDate(2000, 1, 1));
    }
    EXPECT_EQ(Date(), EncodeDate(2024, 5, 31));
  }
  EXPECT_GT(YearOf(Now()), 2020);  // the system clock again
}
