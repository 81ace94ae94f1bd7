// Vacation twelfths and maternity-leave twelfths.
#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace {

using rtl::EncodeDate;

TEST(AvosFerias, CountsMonthsAndTheFractionThatReachesTheMinimum) {
  struct Caso {
    rtl::TDateTime inicio, fim;
    int diasAvo;
    bool porDia;
    int servMilit;
    int avos;
  } casos[] = {
      {EncodeDate(2023, 5, 1), EncodeDate(2024, 4, 30), 15, false, 0, 12},  // a whole period
      {EncodeDate(2023, 5, 1), EncodeDate(2023, 10, 15), 15, false, 0, 6},  // 5 months and 15 days
      {EncodeDate(2023, 5, 1), EncodeDate(2023, 10, 14), 15, false, 0, 5},  // 5 months and 14 days
      {EncodeDate(2023, 5, 1), EncodeDate(2023, 10, 14), 0, false, 0, 5},   // 0: the 15-day default
      {EncodeDate(2023, 5, 1), EncodeDate(2023, 10, 14), 10, false, 0, 6},
      {EncodeDate(2023, 5, 1), EncodeDate(2023, 10, 15), 15, false, 1, 5},  // military days move the end back
      {EncodeDate(2023, 1, 31), EncodeDate(2023, 2, 27), 15, false, 0, 1},  // 31/01 + 1 month = 28/02
      {EncodeDate(2023, 5, 1), EncodeDate(2023, 6, 4), 15, true, 0, 1},     // 35 days by day
      {EncodeDate(2023, 5, 1), EncodeDate(2023, 6, 14), 15, true, 0, 2},    // 45 days by day
      {EncodeDate(2022, 1, 1), EncodeDate(2024, 4, 30), 15, false, 0, 12},  // never above 12
      {EncodeDate(2023, 5, 10), EncodeDate(2023, 5, 1), 15, false, 0, 0},   // ends before it starts
      // Ends on the calendar's last day: no month past it is asked for.
      {EncodeDate(2022, 3, 1), EncodeDate(9999, 12, 31), 15, false, 0, 12},
      {EncodeDate(9999, 3, 10), EncodeDate(9999, 12, 31), 15, false, 0, 10},  // 9 months and 22 days
      {EncodeDate(9999, 3, 1), EncodeDate(9999, 12, 31), 15, false, 0, 10},   // 9 months and December
      {EncodeDate(1, 1, 1), EncodeDate(9999, 12, 31), 15, true, 0, 12},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Krolsfuncoes_u::CalcularAvosFerias(c.inicio, c.fim, 1, c.diasAvo, 1, 1, c.porDia, 3, c.servMilit, true,
                                                 0),
              c.avos)
        << rtl::DateToStr(c.inicio) << " " << rtl::DateToStr(c.fim) << " " << c.porDia;
  }
}

// A maternity leave from 10/02 to 20/04 of the termination's year and a sick
// leave in January: February (19 days), March (31) count; April counts only
// when the termination lets 15 of its days in.
TEST(AvosLicMat, MonthsOfTheYearWithFifteenDaysOfMaternityLeave) {
  krwtest::OpenTestDatabase();
  krwtest::TestTransaction tx;
  tx.Insert("SITUACAO", {{"CODIGOSIT", 50}, {"DESCRSIT", "Licença-maternidade"}, {"LICMATERNIDADE", 1}});
  tx.Insert("SITUACAO", {{"CODIGOSIT", 51}, {"DESCRSIT", "Auxílio-doença"}, {"LICMATERNIDADE", 0}});
  tx.Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 7}, {"DATAAFAST", EncodeDate(2024, 2, 10)},
                            {"DATATERMINO", EncodeDate(2024, 4, 20)}, {"CODIGOSIT", 50}});
  tx.Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 7}, {"DATAAFAST", EncodeDate(2024, 1, 2)},
                            {"DATATERMINO", EncodeDate(2024, 1, 31)}, {"CODIGOSIT", 51}});
  // A leave of the year before does not count.
  tx.Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 7}, {"DATAAFAST", EncodeDate(2023, 6, 1)},
                            {"DATATERMINO", EncodeDate(2023, 9, 30)}, {"CODIGOSIT", 50}});
  EXPECT_EQ(Krolsfuncoes_u::AvosLicMat(1, 7, EncodeDate(2024, 5, 31)), 3);
  EXPECT_EQ(Krolsfuncoes_u::AvosLicMat(1, 7, EncodeDate(2024, 4, 10)), 2);
  EXPECT_EQ(Krolsfuncoes_u::AvosLicMat(1, 7, EncodeDate(2024, 3, 5)), 1);
  EXPECT_EQ(Krolsfuncoes_u::AvosLicMat(1, 8, EncodeDate(2024, 5, 31)), 0);
}

}  // namespace
