/*
 * Numbers are turned into text by mask, by shortest form and by placeholder, and rounded to a
 * given number of decimals. Expected texts use a dot for thousands and a comma for decimals.
 * Values such as 2.675 and 1.005 come back in several tables: as doubles they are not exact
 * halves, yet they must round as the decimal numbers they are written as. The money mask is
 * checked against another mask and not against fixed texts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

using namespace rtl;

// The money mask has a path of its own: it must print what the general one
// prints for the same mask shape.
TEST(FormatFloat, MoneyMaskAsTheGeneralMask) {
  // The trailing semicolon adds an empty section. It leaves the printed form alone but makes the
  // mask a different text from the money mask, so the second call takes the general path.
  for (double v : {0.0, -0.0, 0.004, 0.005, -0.005, 0.1, 1.0, 9.995, 12.345, 999.994, 999.995, 1000.0, -1000.0,
                   123456.785, -98765432.105, 1e15, -1e15, 4.35, 0.125, 1e-9, 100000.0})
    EXPECT_EQ(FormatFloat("#,##0.00", v), FormatFloat("#,##0.00;", v)) << v;
  // Whole cents take a shorter road; amounts that only look like cents
  // (sums, products) and the largest ones must not.
  for (double v : {0.01, -0.01, 0.1 + 0.2, 1.1 * 3, 0.07 * 100, 1234567.89, -999999999999.99, 999999999999.995,
                   1e12, -1e12 + 0.01, 1e12 - 0.01, 123456789.125, 2.675, 1.005, -1.005, 4503599627370495.0})
    EXPECT_EQ(FormatFloat("#,##0.00", v), FormatFloat("#,##0.00;", v)) << v;
  for (long long c = -250000; c <= 250000; c += 37) {
    // Dividing whole cents by 100.0 gives the double nearest to that amount, such as -2500.00 for
    // the first step. The product with 1000.003 below brings in amounts that are not whole cents.
    const double v = static_cast<double>(c) / 100.0;
    EXPECT_EQ(FormatFloat("#,##0.00", v), FormatFloat("#,##0.00;", v)) << v;
    EXPECT_EQ(FormatFloat("#,##0.00", v * 1000.003), FormatFloat("#,##0.00;", v * 1000.003)) << v;
  }
}

// A 0 in the mask always prints a digit and a # only when there is one: 7 under "0000" is "0007",
// while 0 under "#####" prints nothing. The sign goes before literal text, as in "-R$ 5,00". Up to
// three sections serve positive, negative and zero values, and the zero one is chosen after
// rounding, which is why 0.001 under two decimals prints "zero".
TEST(FormatFloat, Masks) {
  struct Case {
    const char* mask;
    double value;
    const char* expected;
  } cases[] = {
      {"#,##0.00", 1234567.891, "1.234.567,89"},
      {"#,##0.00", 0, "0,00"},
      {"#,##0.00", -1234.5, "-1.234,50"},
      {"#,##0.00", 2.675, "2,68"},  // by the decimal value, not 2.67499999...
      {"#,##0.00", 1.005, "1,01"},
      {"#,##0.00", 999.995, "1.000,00"},
      {"#,##0.00", -0.004, "0,00"},  // rounds to zero: no sign
      {"#,##0.00", 0.145 * 100, "14,50"},
      {"##,###,##0.00", 123456789.5, "123.456.789,50"},
      {"##,###,##0.00", 1234567890, "1.234.567.890,00"},  // more digits than the mask holds
      {"0000", 7, "0007"},
      {"0000", 12345, "12345"},
      {"0000", 2.5, "0003"},
      {"0000", -2.5, "-0003"},
      {"#####", 0, ""},
      {"#####", 0.4, ""},
      {"#####", 0.5, "1"},
      {"#####", 42, "42"},
      {"##,###,###,##0.00", 1e9, "1.000.000.000,00"},
      {"000", 5, "005"},
      {"00", 3, "03"},
      {"#,##0.00 %", 12.345, "12,35 %"},
      {"#,##0.00%", 7, "7,00%"},
      {"###,##0.00", 1234.5, "1.234,50"},
      {"###0.00", 1234.5, "1234,50"},
      {"###0.00", -3.2, "-3,20"},
      {"0000000000", 123, "0000000123"},
      {"#0.00", 0.5, "0,50"},
      {"#0000", 42, "0042"},
      {"###,###,##0.00", 1234567.8, "1.234.567,80"},
      {"#,###,##0.00", 0.1, "0,10"},
      {"R$ ##,###,###,##0.00", 1234.56, "R$ 1.234,56"},
      {"R$ ##,###,###,##0.00", -5, "-R$ 5,00"},
      {"#,##0.0000", 1.23456, "1,2346"},
      {"###,###,###,##0.00", 1234567890123.45, "1.234.567.890.123,45"},
      {"##,##0.00", 123456.7, "123.456,70"},
      {"###,###,##0.000000", 1234.5678901, "1.234,567890"},
      {"000.00", 5.5, "005,50"},
      {"##0.00", 0, "0,00"},
      {"#0.0000", 3.14159265, "3,1416"},
      {"0.0000", 0.00005, "0,0001"},
      {"0.##", 1, "1"},  // no decimal comma without decimals
      {"0.##", 1.5, "1,5"},
      {"0.00 \"kg\"", 5, "5,00 kg"},
      {"0.00;(0.00);zero", -5, "(5,00)"},
      {"0.00;(0.00);zero", 0.001, "zero"},
      {"0.00;;zero", -5, "-5,00"},  // empty negative section: the positive one with a sign
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected) << c.mask << " " << c.value;
}

// Plain digits are used up to fifteen places before the comma, and 1e15 is the first to switch to
// an exponent. On the small side 0.0001 stays plain and 0.00001 becomes "1E-5".
TEST(FloatToStr, ShortestTextThatReadsBack) {
  struct Case {
    double value;
    const char* expected;
  } cases[] = {
      {0, "0"},           {-0.0, "0"},          {0.1, "0,1"},       {1234.5, "1234,5"},
      {-2.5, "-2,5"},     {100, "100"},         {1e20, "1E20"},     {123456789012345, "123456789012345"},
      {1e15, "1E15"},     {0.0001, "0,0001"},   {0.00001, "1E-5"},  {1.5e-7, "1,5E-7"},
      {0.1 + 0.2, "0,30000000000000004"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.expected) << c.value;
  // The comparison is exact, so no digit that matters may be dropped: 0.1 + 0.2 needs all
  // seventeen.
  for (double v : {0.1 + 0.2, 1.0 / 3, 1e-300, 123456.789, -7.25e21})
    EXPECT_EQ(StrToFloat(FloatToStr(v)), v) << FloatToStr(v);
  // Checked by its text because a NaN is not equal even to itself.
  EXPECT_EQ(FloatToStr(std::nan("")), "NAN");
}

// Registration numbers read as numbers are written back whole: no exponent,
// leading zeros gone.
TEST(FloatToStr, FourteenDigitNumbersKeepEveryDigit) {
  // Fourteen digits stay below 2 to the power 53, so a double holds them exactly. Only one sample
  // starts with a zero, and t + 1 skips that single character.
  for (const char* t : {"11222333000181", "99999999999999", "01222333000181"})
    EXPECT_EQ(FloatToStr(StrToFloat(t)), std::string(t[0] == '0' ? t + 1 : t));
}

// Widths and precisions of %s count characters, not bytes, so "ação" at width 6 gets two blanks. A
// * takes its number from the arguments ahead of the value: 6, 1, 2.25 with "%-*.*f" gives "2,3"
// padded to six. For %d a precision is a minimum of digits, so -7 with "%.3d" is "-007".
TEST(Format, Placeholders) {
  struct Case {
    const char* fmt;
    std::vector<Variant> args;
    const char* expected;
  } cases[] = {
      {"Não existe cotação para %s", {"05/10/1988"}, "Não existe cotação para 05/10/1988"},
      {"%0:s e %0:s", {"a"}, "a e a"},
      {"%1:s-%0:s-%s", {"a", "b"}, "b-a-b"},  // after an index the next argument follows it
      {"WHERE %:s ORDER", {"X = 1"}, "WHERE X = 1 ORDER"},
      {"WHERE %0:S", {"A"}, "WHERE A"},
      {"< %0:d %1:s %2:s>", {5000, "c1", "c2"}, "< 5000 c1 c2>"},
      {"%d|%5d|%-5d|%.4d|%.3d", {42, 42, 42, 42, -7}, "42|   42|42   |0042|-007"},
      {"%x %.4x", {255, 255}, "FF 00FF"},
      {"%f|%.1f|%.0f", {2.675, -0.04, 2.5}, "2,68|0,0|3"},
      {"%n|%.0n", {1234567.891, 1234.5}, "1.234.567,89|1.235"},
      {"%f", {3}, "3,00"},
      {"%s|%s|%s", {3, 2.5, true}, "3|2,5|True"},
      {"%.3s|%6s|%-6s|", {"ação!", "ação", "ação"}, "açã|  ação|ação  |"},
      {"%*d|%-*.*f|", {5, 42, 6, 1, 2.25}, "   42|2,3   |"},
      {"100%%", {}, "100%"},
      {"%e", {1234.5}, "1,23450000000000E+003"},
      {"%.3e", {-0.000123}, "-1,23E-004"},
      {"%g|%g", {0.5, 1e20}, "0,5|1E20"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.fmt, c.args), c.expected) << c.fmt;
  EXPECT_EQ(Format("%s-%d", {"x", 1}), "x-1");
}

// Arguments are not converted to suit a placeholder: the text "12" is refused by %d, and 1.0 by %x
// although it is whole. The other rows have too few arguments, an index past the end, an unknown
// letter, a lone percent sign or an array.
TEST(Format, RaisesOnMissingOrMismatchedArguments) {
  struct Case {
    const char* fmt;
    std::vector<Variant> args;
  } cases[] = {
      {"%d", {"12"}}, {"%d", {2.5}},  {"%f", {"1,5"}}, {"%s %s", {"a"}}, {"%2:s", {"a"}},
      {"%q", {1}},    {"abc %", {1}}, {"%x", {1.0}},   {"%s", {VarArrayOf({1})}},
  };
  for (const auto& c : cases) EXPECT_THROW(Format(c.fmt, c.args), EConvertError) << c.fmt;
}

// The two functions differ only on exact halves: 2.5 goes to 2 or 3, but 3.5 to 4 in both, since 4
// is even and also farther from zero. Negative decimals round to the left of the comma: 1250 at -2
// gives 1200 or 1300.
TEST(Rounding, DecimalValueHalves) {
  struct Case {
    double value;
    int decimals;
    double even, away;
  } cases[] = {
      {2.5, 0, 2, 3},        {3.5, 0, 4, 4},         {-2.5, 0, -2, -3},     {0.125, 2, 0.12, 0.13},
      {0.135, 2, 0.14, 0.14}, {2.675, 2, 2.68, 2.68}, {1.005, 2, 1.0, 1.01}, {0.145 * 100, 0, 14, 15},
      {1234.5, -2, 1200, 1200}, {1250, -2, 1200, 1300}, {0.0049, 2, 0, 0},   {2.4999, 0, 2, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.even) << c.value << " @" << c.decimals;
    EXPECT_EQ(RoundHalfAwayFromZero(c.value, c.decimals), c.away) << c.value << " @" << c.decimals;
  }
  // The runtime's Round: the split k = n / 2 of a list of n lines.
  EXPECT_EQ(Round(1 / 2.0), 0);
  // Halves go to the even neighbour, so 1.5 and 2.5 both give 2 and 3.5 gives 4. A list of 5 lines
  // is split at 2, one of 7 at 4.
  EXPECT_EQ(Round(3 / 2.0), 2);
  EXPECT_EQ(Round(5 / 2.0), 2);
  EXPECT_EQ(Round(7 / 2.0), 4);
  EXPECT_EQ(Round(-2.5), -2);
  EXPECT_EQ(Round(2.51), 3);
  // Cuts towards zero; rounding down would give -3.
  EXPECT_EQ(Trunc(-2.7), -2);
  EXPECT_EQ(Trunc(2.7), 2);
}
