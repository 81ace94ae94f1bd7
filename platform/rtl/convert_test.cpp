#include <gtest/gtest.h>

#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

using namespace rtl;

TEST(StrToInt, AcceptedAndRefusedTexts) {
  struct Case {
    const char* text;
    bool ok;
    int64_t value = 0;
  } cases[] = {
      {"42", true, 42},    {" 42", true, 42},  {"-7", true, -7},   {"+7", true, 7},  {"$FF", true, 255},
      {"0x1f", true, 31},  {"007", true, 7},   {"42 ", false},     {"", false},      {" ", false},
      {"1,5", false},      {"abc", false},     {"05/10/1988", false}, {"4 2", false}, {"-", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrToIntDef(c.text, -99), c.ok ? c.value : -99) << c.text;
    if (c.ok)
      EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    else
      EXPECT_THROW(StrToInt(c.text), EConvertError) << c.text;
  }
  // The 32-bit form refuses what only fits in 64 bits.
  EXPECT_THROW(StrToInt("2147483648"), EConvertError);
  EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
  EXPECT_EQ(StrToInt64("2147483648"), 2147483648LL);
  EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
  EXPECT_EQ(StrToInt64Def("x", 5), 5);
  try {
    StrToInt("pQuebra");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'pQuebra' is not a valid integer value");
  }
}

TEST(StrToFloat, DecimalComma) {
  struct Case {
    const char* text;
    bool ok;
    double value = 0;
  } cases[] = {
      {"1234,5", true, 1234.5}, {"-0,25", true, -0.25}, {" 1,5", true, 1.5}, {"1,5E3", true, 1500},
      {",5", true, 0.5},        {"7", true, 7},         {"2,", true, 2},     {"1,5e-2", true, 0.015},
      {"1,5 ", false},          {"1.5", false},         {"1.234,5", false},  {"", false},
      {"e5", false},            {"1,5E", false},        {"R24", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrToFloatDef(c.text, -99), c.ok ? c.value : -99) << c.text;
    if (!c.ok) {
      EXPECT_THROW(StrToFloat(c.text), EConvertError) << c.text;
    }
  }
}

TEST(StrToBool, WordsAndNumbers) {
  struct Case {
    const char* text;
    bool ok;
    bool value = false;
  } cases[] = {
      {"True", true, true}, {"true", true, true}, {"FALSE", true, false}, {"0", true, false},
      {"1", true, true},    {"-1", true, true},   {"2", true, true},      {"", false, false},
      {"sim", false, false}, {"True ", false, false},
  };
  for (const auto& c : cases) {
    if (c.ok)
      EXPECT_EQ(StrToBool(c.text), c.value) << c.text;
    else
      EXPECT_THROW(StrToBool(c.text), EConvertError) << c.text;
  }
  EXPECT_TRUE(StrToBoolDef("x", true));
}
