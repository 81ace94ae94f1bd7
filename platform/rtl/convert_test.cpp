/*
 * Tables of texts pin how integers, decimals, money amounts and Booleans are read, and what a
 * refused text reports. A row gives a text, whether it is accepted and the value expected. The
 * integer loop runs the default-returning form and the throwing form on the same row, so the two
 * must agree on what they refuse. The error test works the other way round: each row must throw,
 * and the exception's text, type and message are compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "rtl/ConversaoTexto.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

using namespace rtl;

// A leading blank is accepted and a trailing one is not: " 42" reads as 42, "42 " is refused. The
// hexadecimal forms "$FF" and "0x1f" give 255 and 31, while leading zeros stay decimal, so "007"
// is 7.
TEST(StrToInt, AcceptedAndRefusedTexts) {
  struct Case {
    const char* text;
    bool ok;
    // Refused rows leave this out, as their expected result comes from the default instead.
    int64_t value = 0;
  } cases[] = {
      {"42", true, 42},    {" 42", true, 42},  {"-7", true, -7},   {"+7", true, 7},  {"$FF", true, 255},
      {"0x1f", true, 31},  {"007", true, 7},   {"42 ", false},     {"", false},      {" ", false},
      {"1,5", false},      {"abc", false},     {"05/10/1988", false}, {"4 2", false}, {"-", false},
  };
  for (const auto& c : cases) {
    // No accepted row holds -99, so getting it back can only mean that the default was used.
    EXPECT_EQ(StrToIntDef(c.text, -99), c.ok ? c.value : -99) << c.text;
    if (c.ok)
      EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    else
      EXPECT_THROW(StrToInt(c.text), EConvertError) << c.text;
  }
  // The 32-bit form refuses what only fits in 64 bits.
  EXPECT_THROW(StrToInt("2147483648"), EConvertError);
  // The lowest value has a magnitude one above the highest, 2147483647, so reading the digits as a
  // positive 32-bit number and negating afterwards would not do.
  EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
  EXPECT_EQ(StrToInt64("2147483648"), 2147483648LL);
  EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
  // One more than the largest 64-bit value, 9223372036854775807. It must throw and not wrap round
  // to a negative number.
  EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
  EXPECT_EQ(StrToInt64Def("x", 5), 5);
}

// Every way a text is read as a number, date or Boolean fails with the one
// typed error: the text, what it was read as, and a Portuguese message that
// a caller can put after the name of where the text came from.
TEST(EConvertError, EveryConversionCarriesTheTextAndTheType) {
  struct Case {
    const char* what;
    // The call is wrapped so that it runs inside the try block below. Made directly, it would
    // throw while the table is being built. The void signature also lets conversions with
    // different result types share one table.
    std::function<void()> convert;
    std::string valor;
    TTipoConversao tipo;
    std::string mensagem;
  };
  const std::vector<Case> cases = {
      {"StrToInt", [] { StrToInt("pQuebra"); }, "pQuebra", TTipoConversao::Inteiro,
       "'pQuebra' não é um número inteiro válido."},
      {"StrToInt64", [] { StrToInt64("12a"); }, "12a", TTipoConversao::Inteiro,
       "'12a' não é um número inteiro válido."},
      {"StrToFloat", [] { StrToFloat("123.456.789-09"); }, "123.456.789-09", TTipoConversao::Numero,
       "'123.456.789-09' não é um número válido."},
      {"StrToBool", [] { StrToBool("sim"); }, "sim", TTipoConversao::Logico,
       "'sim' não é um valor lógico válido (True ou False)."},
      {"StrToDate", [] { StrToDate("13/13/2024"); }, "13/13/2024", TTipoConversao::Data,
       "'13/13/2024' não é uma data válida."},
      {"StrToDate empty", [] { StrToDate(""); }, "", TTipoConversao::Data, "Valor vazio não é uma data válida."},
      {"StrToDateTime", [] { StrToDateTime("31/12/2024 25:00"); }, "31/12/2024 25:00", TTipoConversao::DataHora,
       "'31/12/2024 25:00' não é uma data e hora válidas."},
      {"EncodeDate", [] { EncodeDate(2023, 2, 29); }, "29/2/2023", TTipoConversao::Data,
       "'29/2/2023' não é uma data válida."},
      {"EncodeTime", [] { EncodeTime(24, 0, 0, 0); }, "24:0:0", TTipoConversao::Hora,
       "'24:0:0' não é uma hora válida."},
      {"Variant as integer", [] { (void)Variant("abc").AsInteger(); }, "abc", TTipoConversao::Inteiro,
       "'abc' não é um número inteiro válido."},
      {"Variant as float", [] { (void)Variant("x").AsFloat(); }, "x", TTipoConversao::Numero,
       "'x' não é um número válido."},
      {"Variant as date", [] { (void)Variant("").AsDate(); }, "", TTipoConversao::Data,
       "Valor vazio não é uma data válida."},
      {"Variant as Boolean", [] { (void)Variant("talvez").AsBoolean(); }, "talvez", TTipoConversao::Logico,
       "'talvez' não é um valor lógico válido (True ou False)."},
  };
  for (const auto& c : cases) {
    try {
      c.convert();
      // Reached only when nothing was thrown. It records a failure and lets the loop go on to the
      // next row.
      ADD_FAILURE() << c.what << " converted";
    } catch (const EConversaoTexto& e) {
      // EncodeDate and EncodeTime get numbers, not a text, so their error carries one put together
      // without padding: 2023, 2, 29 becomes "29/2/2023".
      EXPECT_EQ(e.Valor(), c.valor) << c.what;
      EXPECT_EQ(e.Tipo(), c.tipo) << c.what;
      EXPECT_EQ(e.Message(), c.mensagem) << c.what;
    }
  }
  EConversaoTexto campo("abc", TTipoConversao::Data);
  // Naming the field after construction changes the message that is read next: the prefix "Campo
  // DATAADM: " goes before the unchanged sentence.
  campo.DefinirCampo("DATAADM");
  EXPECT_EQ(campo.Message(), "Campo DATAADM: 'abc' não é uma data válida.");
}

// The comma is the only decimal mark and a dot is refused even as a thousands separator, so
// "1.234,5" fails here. Digits may be missing on one side of the comma: ",5" is 0.5 and "2," is 2.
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

// Here dots may group thousands, but only in full groups of three: "1.000" is 1000, while "1.00"
// and "1000.00" are refused and not taken for decimals. Blanks at both ends are accepted and
// exponents are not, unlike in StrToFloat.
TEST(TryStrToValor, AmountsAsThePagesPrintThem) {
  struct Case {
    const char* text;
    bool ok;
    double value = 0;
  } cases[] = {
      {"1.000,00", true, 1000},   {"1000,00", true, 1000},  {"1000", true, 1000},      {" 1.234.567,89 ", true, 1234567.89},
      {"-1.234,5", true, -1234.5}, {"0,01", true, 0.01},     {"1.000", true, 1000},     {"abc", false},
      {"1000.00", false},         {"1.00", false},          {"10.00,00", false},       {"1,5E3", false},
      {"", false},                {".100", false},          {"1..000", false},
  };
  for (const auto& c : cases) {
    // Set afresh for each row, so an accepted row passes only if the call really wrote its result.
    double v = -99;
    EXPECT_EQ(TryStrToValor(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

// Words match in any letter case and a number other than zero is true, so "-1" and "2" both give
// true. A trailing blank or a Portuguese word is refused.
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
