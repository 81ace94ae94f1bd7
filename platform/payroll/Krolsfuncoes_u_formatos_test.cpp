/*
 * Pins the exact text produced by the payroll formatting helpers: descriptor-driven rendering,
 * hour texts, cutting of level codes, lookup in semicolon lists and month names. The larger sets
 * of cases sit in local tables walked by a loop, where every row shares one assertion and is told
 * apart by its SCOPED_TRACE label. Hour inputs are counts of minutes. Strings are compared
 * character by character, so a change in padding or width fails just as a wrong digit does.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"

namespace {

using Krolsfuncoes_u::kFormatStr;
using rtl::Variant;

// The picture inside MP(...) is 17 characters long, which is where the fixed width of the money
// rows comes from.
constexpr const char* kMoeda = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";

struct CasoFormato {
  const char* descritor;
  // A Variant lets one table mix numbers, text, dates and Null, so the conversion of each kind is
  // exercised along with the picture.
  Variant valor;
  const char* esperado;
};

// The rendering of every descriptor the reports use.
TEST(KFormatStr, EveryDescriptorRendersAsDecided) {
  // In the TR rows a 9 leaves a leading zero blank while a Z prints it: 5 through 9Z,ZZ gives one
  // blank and then 5,00. The picture sets a minimum width, not a limit: 123456789012.5 needs 18
  // characters and keeps all its digits in a picture of 17. Codes follow other rules: 62 through
  // 999-9 with FFE is filled to 006-2, but 123 through 99-99999 stays 123. FCH turns minutes into
  // hundredths of an hour, so 10 becomes 10/60 = 0.1667 and prints as 000,17.
  const CasoFormato casos[] = {
      // money: fixed width 17, right aligned, blanks for leading zeros
      {kMoeda, 1234.5, "         1.234,50"},
      {kMoeda, -1234.5, "        -1.234,50"},
      {kMoeda, 0, "             0,00"},
      {kMoeda, 0.005, "             0,01"},
      {kMoeda, 12345678901.23, "12.345.678.901,23"},
      {kMoeda, -12345678901.23, "-12.345.678.901,23"},
      {kMoeda, 123456789012.5, "123.456.789.012,50"},
      {kMoeda, Variant::Null(), "                 "},
      {"TR(11,2);AR;ED;FJD,SL,SM;MP(99.999.999.99Z,ZZ)", 1000000, "     1.000.000,00"},
      {"TR(14,2);AR;ED;FSM,JD;MP(999.999.999.99Z,ZZ)", 98765432109.87, " 98.765.432.109,87"},
      {"TR(11,2);AR;ED;FSM,JD;MP(999.999.99Z,ZZ)", 999999.99, "    999.999,99"},
      // days, also given as text
      {"TR(4,2);AR;ED;FSM,JD;MP(9Z,ZZ)", "30", "30,00"},
      {"TR(4,2);AR;ED;FSM,JD;MP(9Z,ZZ)", "22,5", "22,50"},
      {"TR(4,2);AR;ED;FSM,JD;MP(9Z,ZZ)", 5, " 5,00"},
      // percentages
      {"TR(3,2);AR;ED;FJD,SL,SM;MP(99Z,ZZ)", 8, "  8,00"},
      {"TR(3,2);AR;ED;FJD,SL,SM;MP(99Z,ZZ)", 100, "100,00"},
      {"TR(3,2);AR;ED;FJD,SL,SM;MP(99Z,ZZ)", -7.5, " -7,50"},
      {"TR(6,2);AR;ED;FJD,SL,SM;MP(999.99Z,ZZ)", 1234.567, "  1.234,57"},
      {"TR(6,2);AR;ED;FJD,SL,SM;MP(999.99Z,ZZ)", 12, "     12,00"},
      // hours: trimmed, H run = minimum hour digits, FCH centesimal
      {"THM;AL;EL;MP(HH:NN)", 450, "07:30"},
      {"THM;AL;EL;MP(HH:NN)", 0, "00:00"},
      {"THM;AL;EL;MP(HH:NN)", 6000, "100:00"},
      {"THM;AL;EL;MP(HH:NN)", -90, "-01:30"},
      {"THM;AL;EL;MP(HH:NN)", Variant::Null(), ""},
      {"THM;AL;EL;MP(HHH:NN)", 450, "007:30"},
      {"THM;AL;EL;FCH;MP(HHH:NN)", 450, "007,50"},
      {"THM;AL;EL;FCH;MP(HHH:NN)", 10, "000,17"},
      {"THM;AL;ER;FCH;MP(HH:NN)", 870, "14,50"},
      {"THM;AL;ER;MP(HHH:NN)", 45, "000:45"},
      // competence month
      {"TD;FJT,SL,PL;MP(MM/CCYY);CDT=/", rtl::EncodeDate(2024, 3, 15), "03/2024"},
      {"TD;FJT,SL,PL;MP(MM/CCYY);CDT=/", Variant::Null(), ""},
      // codes
      {"TI(6);AR;ER;MP(99-99999)", 3550308, "35-50308"},
      {"TI(6);AR;ER;MP(99-99999)", 123, "123"},
      {"AL;EL;MP(99.99-9/99)", 8211300, "82.11-3/00"},
      {"AL;EL;MP(99.99-9/99)", 111301, "01.11-3/01"},
      {"TC;AL;EL;FFE;MP(999-9)", 2062, "206-2"},
      {"TC;AL;EL;FFE;MP(999-9)", 62, "006-2"},
      {"TC;AL;EL;FFE;MP(999-9)", "2062", "206-2"},
      {"TI;AR;ER;MP(ZZZZ)", 1, "0001"},
      {"TI;AR;ER;MP(ZZZZ)", 12345, "12345"},
      {"TI(11);AR;EL;FFE;MP(ZZZ.ZZZ.ZZZ-ZZ)", "012.345.678-90", "012.345.678-90"},
      {"TI(11);AR;EL;FFE;MP(ZZZ.ZZZ.ZZZ-ZZ)", 1234567890LL, "012.345.678-90"},
      {"TI(11);AR;EL;FFE;MP(ZZZ.ZZZ.ZZZ-ZZ)", 12345678909LL, "123.456.789-09"},
      // a plain number mask
      {"0000", 7, "0007"},
      {"0000", 12345, "12345"},
  };
  for (const auto& c : casos) {
    // Without this label a failure would show only the two strings, not which descriptor and value
    // produced them.
    SCOPED_TRACE(std::string(c.descritor) + " <- " + c.valor.AsString());
    EXPECT_EQ(kFormatStr(c.descritor, c.valor), c.esperado);
  }
  // Again in reverse, each in turn with the first: a descriptor read before
  // (kept or not) never renders as another.
  for (auto it = std::rbegin(casos); it != std::rend(casos); ++it) {
    SCOPED_TRACE(std::string(it->descritor) + " <- " + it->valor.AsString());
    EXPECT_EQ(kFormatStr(it->descritor, it->valor), it->esperado);
    // Returning to the first descriptor after each row catches state left behind by the row just
    // rendered.
    EXPECT_EQ(kFormatStr(casos[0].descritor, casos[0].valor), casos[0].esperado);
  }
}

// A bad descriptor must raise rtl::Exception even though the value 1 is fine, and a bad value must
// raise rtl::EConvertError even though the descriptor is fine.
TEST(KFormatStr, RejectsMalformedDescriptorsAndValues) {
  EXPECT_THROW(kFormatStr("TR(11,2);XX;MP(9Z,ZZ)", 1), rtl::Exception);
  EXPECT_THROW(kFormatStr("TR(11,2);AR;ED", 1), rtl::Exception);  // no picture
  // TR needs both numbers, length and decimals, whereas TI is accepted with one, as in TI(6).
  EXPECT_THROW(kFormatStr("TR(11);AR;MP(9Z,ZZ)", 1), rtl::Exception);
  EXPECT_THROW(kFormatStr("THM;FXX;MP(HH:NN)", 1), rtl::Exception);
  EXPECT_THROW(kFormatStr(kMoeda, "abc"), rtl::EConvertError);
}

TEST(FormatTime, HoursAndCentesimalWithPadding) {
  using Krolsfuncoes_u::FormatTime;
  struct {
    double minutos;
    bool centesimal;
    // The length of this text is the minimum number of hour digits: 450 gives 7:30 with one zero
    // and 07:30 with two. Longer hours are not cut, as 6000 shows with 100,00.
    const char* pad;
    const char* esperado;
  } casos[] = {
      {450, false, "0", "7:30"},       {0, false, "00", "00:00"},       {450, false, "000000", "000007:30"},
      {-90, false, "00", "-01:30"},    {29.5, false, "0", "0:30"},      {450, true, "0", "7,50"},
      {450, true, "00", "07,50"},      {1, true, "0", "0,02"},          {6000, true, "0", "100,00"},
      {-45, true, "0", "-0,75"},       {0.4, false, "00", "00:00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.minutos) + " " + c.pad);
    EXPECT_EQ(FormatTime(c.minutos, c.centesimal, c.pad), c.esperado);
  }
  // The host's flag arrives as text.
  EXPECT_EQ(FormatTime(450, "0", "00"), "07:30");
  // Text flags count as true for "True" and "s" and as false for "0" and "False". The std::string
  // case checks that this type is accepted as well as a literal.
  EXPECT_EQ(FormatTime(450, "True", "0"), "7,50");
  EXPECT_EQ(FormatTime(450, std::string("s"), "0"), "7,50");
  EXPECT_EQ(FormatTime(450, "False", "0"), "7:30");
}

TEST(GetValueFormatted, RoundsOrCutsAsAsked) {
  using Krolsfuncoes_u::GetValueFormatted;
  // The fifth argument chooses rounding or cutting, and it acts on the unit shown. In hh:mm, 450.7
  // minutes becomes 451 or 450; in centesimal, 10 minutes is 0.1667 hours and becomes 0,17 or
  // 0,16.
  EXPECT_EQ(GetValueFormatted(450.7, 1, 1, false, true, nullptr, false, true), "07:31");
  EXPECT_EQ(GetValueFormatted(450.7, 1, 1, false, false, nullptr, false, true), "07:30");
  EXPECT_EQ(GetValueFormatted(10, 1, 1, true, true, nullptr, false, true), "00,17");
  EXPECT_EQ(GetValueFormatted(10, 1, 1, true, false, nullptr, false, true), "00,16");
  // Cutting goes toward zero: -0.1667 gives -00,16, where a floor would give -00,17.
  EXPECT_EQ(GetValueFormatted(-10, 1, 1, "1", false, nullptr, false, true), "-00,16");
}

TEST(PontoIdenta, CutsCodesOfSeveralLevels) {
  using Krolsfuncoes_u::PontoIdenta;
  struct {
    const char* codigo;
    // Number of leading levels to keep. Zero gives an empty text, and a number beyond the levels
    // present gives the whole code without its trailing blanks.
    int n;
    const char* esperado;
  } casos[] = {
      {"97.09.07", 1, "97"},     {"97.09.07", 2, "97.09"},      {"97.09.07", 3, "97.09.07"},
      {"97.09.07", 5, "97.09.07"}, {"97.09.07   ", 2, "97.09"}, {"97.09.07   ", 4, "97.09.07"},
      {"01", 2, "01"},           {"97.09", 0, ""},              {"1.2.3.4.5.6", 5, "1.2.3.4.5"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + " " + std::to_string(c.n));
    EXPECT_EQ(PontoIdenta(c.codigo, c.n), c.esperado);
  }
}

// The second argument is looked for as a whole item of the list, not as a position in it: ";1;3;"
// contains 3 but not 2. Outer semicolons and blanks around items do not matter, and an empty or
// Null list contains nothing.
TEST(BitLigado, ItemsNumberedFromOneWrappedOrNot) {
  using Krolsfuncoes_u::BitLigado;
  EXPECT_TRUE(BitLigado("1;2;3;4", 4));
  EXPECT_FALSE(BitLigado("1;2;3", 4));
  EXPECT_TRUE(BitLigado(";1;3;", 3));
  EXPECT_FALSE(BitLigado(";1;3;", 2));
  EXPECT_FALSE(BitLigado("11;12", 1));  // whole numbers, not digits
  EXPECT_TRUE(BitLigado(" 2 ; 5 ", 5));
  EXPECT_TRUE(BitLigado(std::string("9"), 9));
  EXPECT_FALSE(BitLigado("", 1));
  EXPECT_FALSE(BitLigado(Variant::Null(), 1));
}

TEST(MonthName, PortugueseNames) {
  // A plain integer is taken as the month number, while a TDateTime gives the month of that date.
  // A number outside the year, such as 13, gives an empty text instead of an error.
  EXPECT_EQ(Krolsfuncoes_u::MonthName(3), "março");
  EXPECT_EQ(Krolsfuncoes_u::MonthName(rtl::EncodeDate(2024, 12, 5)), "dezembro");
  EXPECT_EQ(Krolsfuncoes_u::MonthName(13), "");
}

}  // namespace
