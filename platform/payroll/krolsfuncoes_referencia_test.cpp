#include <gtest/gtest.h>

#include <string>

#include "payroll/Krolsfuncoes_u.h"

namespace {

using Krolsfuncoes_u::FormatarReferencia;

TEST(ReferenciaEvento, EachKindInItsOwnUnit) {
  struct Caso {
    const char* tipo;
    double ref;
    const char* horaCent;
    const char* mascara;
    const char* texto;
  } casos[] = {
      {"2", 450, "0", "", "07:30"},           // hours: minutes as hh:mm
      {"2", 450, "1", "", "07,50"},           // centesimal hours
      {"2", 450, "0", "#,##0.0", "07:30"},    // an hour event ignores a number picture
      {"1", 15.5, "0", "", "15,50"},          // days
      {"3", 12.5, "0", "", "12,50 %"},        // percentage
      {"0", 1234.5, "0", "", "1.234,50"},     // plain number
      {"7", 3, "0", "", "3,00"},              // any other kind: a plain number
      {"1", 15.5, "0", "#0", "16"},           // the company's picture for days
      {"1", 450, "0", "1", "07:30"},          // picture "1": the hour text
      {" 3 ", 0, "0", "", "0,00 %"},          // kind as a padded column text
  };
  for (const auto& c : casos)
    EXPECT_EQ(FormatarReferencia(c.tipo, c.ref, c.horaCent, false, c.mascara), c.texto)
        << c.tipo << " " << c.ref << " " << c.mascara;
}

TEST(ReferenciaEvento, GetReferEventTakesKindAndHourFlagFromItsArguments) {
  const auto& m = Krolsfuncoes_u::Mask;
  EXPECT_EQ(Krolsfuncoes_u::GetReferEvent(1, 1, 480, "01.01", "2", "1", "1", true, m, false, true, "0", "0"),
            "08,00");
  EXPECT_EQ(Krolsfuncoes_u::GetReferEvent(1, 1, 480, "01.01", "2", "1", false, true, m, false, true, "0", "0"),
            "08:00");
  EXPECT_EQ(Krolsfuncoes_u::GetReferEvent(1, 1, 8, "01.01", "3", "1", "0", true, m, false, true, "0", "0"),
            "8,00 %");
}

}  // namespace
