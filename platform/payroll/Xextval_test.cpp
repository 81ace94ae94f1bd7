/*
 * Checks the wording of amounts and units, and the punctuation of federal registration numbers, by
 * running tables of inputs against exact expected texts.
 */
#include "payroll/Xextval.h"

#include <gtest/gtest.h>

#include "payroll/Hbtfuncoes_u.h"

namespace {

// The 0.999 case shows that rounding comes before the choice of the singular: it becomes 1.00 and
// reads "um real".
TEST(ValorPorExtenso, AmountsInWords) {
  struct {
    double valor;
    const char* esperado;
  } casos[] = {
      {1, "um real"},
      {2, "dois reais"},
      {0.01, "um centavo"},
      {0.5, "cinquenta centavos"},
      {1.01, "um real e um centavo"},
      {0.999, "um real"},
      {0, "zero reais"},
      {-5, "menos cinco reais"},
      {100, "cem reais"},
      {101, "cento e um reais"},
      {115.15, "cento e quinze reais e quinze centavos"},
      {1020, "mil e vinte reais"},
      {1100, "mil e cem reais"},
      {2500, "dois mil e quinhentos reais"},
      {1234, "mil duzentos e trinta e quatro reais"},
      {1000000, "um milhão de reais"},
      {1001000, "um milhão e mil reais"},
      {2000000000, "dois bilhões de reais"},
      {1234567.89,
       "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete reais e oitenta e nove centavos"},
      {19.99, "dezenove reais e noventa e nove centavos"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor);
    EXPECT_EQ(Xextval::ValorPorExtenso(c.valor, "real", "reais"), c.esperado);
  }
}

TEST(ValorPorExtenso, OtherUnitsAndBlankUnits) {
  EXPECT_EQ(Xextval::ValorPorExtenso(1, "dia", "dias"), "um dia");
  EXPECT_EQ(Xextval::ValorPorExtenso(30, "dia", "dias"), "trinta dias");
  EXPECT_EQ(Xextval::ValorPorExtenso(30, " ", " ", 4), "trinta");
  // With a blank unit the " de " of round millions goes too, since ComUnidade returns the bare
  // number before joining anything.
  EXPECT_EQ(Xextval::ValorPorExtenso(2000000, " ", " "), "dois milhões");
}

// The type picks the mask: 0 for 11 digits, 1 for 14, 2 for 12. Ten digits under type 0 are padded
// with a leading zero, and punctuation already in place does not change the result. Text that fits
// no mask, such as 15 digits or type 7, comes back with its outer blanks removed.
TEST(FormatarInscrFederal, CpfCnpjCei) {
  using Hbtfuncoes_u::FormatarInscrFederal;
  struct {
    const char* texto;
    int tipo;
    const char* esperado;
  } casos[] = {
      {"12345678909", 0, "123.456.789-09"},
      {"1234567890", 0, "012.345.678-90"},
      {"123.456.789-09", 0, "123.456.789-09"},
      {"11222333000181", 1, "11.222.333/0001-81"},
      {"00000000000000", 1, "00.000.000/0000-00"},
      {"123456789012", 2, "12.345.67890/12"},
      {"", 0, ""},
      {" 123456789012345 ", 0, "123456789012345"},
      {" 123 ", 7, "123"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.texto) + " " + std::to_string(c.tipo));
    EXPECT_EQ(FormatarInscrFederal(c.texto, c.tipo), c.esperado);
  }
}

}  // namespace
