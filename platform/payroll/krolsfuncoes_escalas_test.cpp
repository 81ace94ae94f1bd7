// The schedule array, its weekly rest and the summary texts, on the sample
// schedules: 1 (two blocks Monday to Friday, one on Saturday, Sunday rest),
// 2 (one block, Saturday off), 10 (two weeks), 11 (12x36), 12 (three blocks on
// Monday).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDatabase.h"
#include "payroll/Krolsfuncoes_u.h"

namespace {

using Krolsfuncoes_u::Escalas;
using Krolsfuncoes_u::EscalasPegarDSR;

// The expected names, minutes and texts in these tests are written out from the sample schedules,
// so a change to that data breaks them without any change in the code under test.
class EscalasAmostra : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

// Cuts one day's record out of the flat array. Element 0 holds the record length n, and day d
// fills elements (d - 1) * n + 1 to d * n: with n = 6, day 7 is read from 37 to 42. Everything is
// taken as text so that names and numbers compare in one vector.
std::vector<std::string> Registro(const rtl::Variant& v, int dia) {
  const int n = v[0].AsInteger();
  std::vector<std::string> r;
  for (int i = 1; i <= n; ++i) r.push_back(v[(dia - 1) * n + i].AsString());
  return r;
}

TEST_F(EscalasAmostra, FormsLengthsMarksAndKinds) {
  struct Caso {
    // Form 1 gives the day's name, an entry and exit for each block and the day's kind, so n is 2
    // + 2 x blocks: 6 for two blocks, 8 for three. Form 2 gives the name, first entry, last exit
    // and total break; schedule 12 breaks from 600 to 660 and from 840 to 900, hence 120. Times
    // are minutes of the day, and -1 means none.
    int escala, forma, n, dias, dia;
    std::vector<std::string> registro;
  } casos[] = {
      {1, 1, 6, 7, 1, {"segunda-feira", "480", "720", "780", "1020", "1"}},
      {1, 1, 6, 7, 6, {"sábado", "480", "720", "-1", "-1", "1"}},
      {1, 1, 6, 7, 7, {"domingo", "-1", "-1", "-1", "-1", "5"}},
      {1, 2, 4, 7, 1, {"segunda-feira", "480", "1020", "60"}},
      {1, 2, 4, 7, 6, {"sábado", "480", "720", "-1"}},
      {2, 1, 4, 7, 6, {"sábado", "-1", "-1", "2"}},
      {2, 1, 4, 7, 5, {"sexta-feira", "480", "840", "1"}},
      {10, 1, 6, 14, 13, {"sábado", "-1", "-1", "-1", "-1", "5"}},
      // a cycle's days by their place in it, not by the model dates' weekdays
      {11, 1, 4, 2, 1, {"1º dia", "420", "1140", "1"}},
      {11, 2, 4, 2, 2, {"2º dia", "-1", "-1", "-1"}},
      {12, 1, 8, 7, 1, {"segunda-feira", "420", "600", "660", "840", "900", "1080", "1"}},
      {12, 2, 4, 7, 1, {"segunda-feira", "420", "1080", "120"}},
  };
  for (const auto& c : casos) {
    const rtl::Variant v = Escalas(c.escala, c.forma, 4, true);
    SCOPED_TRACE(std::to_string(c.escala) + "/" + std::to_string(c.forma));
    EXPECT_EQ(v.LowBound(), -1);
    EXPECT_EQ(v[-1].AsInteger(), c.escala);
    // Fatal on a mismatch, because Registro computes its indexes from this length.
    ASSERT_EQ(v[0].AsInteger(), c.n);
    EXPECT_EQ(v.HighBound(), c.n * c.dias);
    EXPECT_EQ(Registro(v, c.dia), c.registro);
  }
  // An unknown schedule still gives an array whose length element can be read, with no records
  // after it.
  const rtl::Variant nenhuma = Escalas(99, 1, 4, true);
  EXPECT_EQ(nenhuma[0].AsInteger(), 0);
  EXPECT_EQ(nenhuma.HighBound(), 0);
  // mode and flag do not change the array
  EXPECT_EQ(Registro(Escalas(1, 1, 2, false), 1), Registro(Escalas(1, 1, 4, true), 1));
}

// Form 2 records carry no day kind, so the rest day has to be found through the schedule code in
// element -1. A cycle schedule, an unknown one and a value that is no array give an empty text.
TEST_F(EscalasAmostra, WeeklyRestThroughTheCodeInEitherForm) {
  EXPECT_EQ(EscalasPegarDSR(Escalas(1, 1, 4, true)), "domingo");
  EXPECT_EQ(EscalasPegarDSR(Escalas(1, 2, 4, true)), "domingo");
  EXPECT_EQ(EscalasPegarDSR(Escalas(11, 1, 4, true)), "");
  EXPECT_EQ(EscalasPegarDSR(Escalas(99, 1, 4, true)), "");
  EXPECT_EQ(EscalasPegarDSR(rtl::Variant(3)), "");
}

// Neighbouring days with equal hours are joined into one range. Schedule 12's Monday has other
// blocks, so its range starts on Tuesday.
TEST_F(EscalasAmostra, SummaryWorkingDaysAndWeekTexts) {
  const Krolsfuncoes_u::TkHorarioResumido h;
  EXPECT_EQ(h.Escalas(1, 4, false),
            "Segunda-Feira a Sexta-Feira das 08:00 às 17:00, Sábado das 08:00 às 12:00, Domingo DSR");
  EXPECT_EQ(h.Escalas(1, 4, true),
            "Segunda-Feira a Sexta-Feira das 08:00 às 17:00 com intervalo das 12:00 às 13:00, Sábado das 08:00 às "
            "12:00, Domingo DSR");
  EXPECT_EQ(h.Escalas(2, 2, false), "Seg a Sex das 08:00 às 14:00, Sáb Folga, Dom DSR");
  EXPECT_EQ(h.Escalas(12, 2, true),
            "Seg das 07:00 às 18:00 com intervalo das 10:00 às 11:00 e das 14:00 às 15:00, Ter a Sex das 08:00 às "
            "17:00 com intervalo das 12:00 às 13:00, Sáb das 08:00 às 12:00, Dom DSR");
  EXPECT_EQ(h.Escalas(11, 4, false), "12x36, ciclo de 2 dias: 1º dia das 07:00 às 19:00, 2º dia Folga");
  EXPECT_EQ(h.Escalas(99, 4, false), "");
  EXPECT_EQ(Krolsfuncoes_u::CicloEscala(11), "12x36, ciclo de 2 dias");
  EXPECT_EQ(Krolsfuncoes_u::CicloEscala(10), "");
  EXPECT_EQ(h.DiasUteis(1, false), "Segunda-Feira a Sábado");
  EXPECT_EQ(h.DiasUteis(2, true), "Seg a Sex");
  EXPECT_EQ(h.DiasUteis(11, false), "12x36, ciclo de 2 dias");
  EXPECT_EQ(h.DiasUteis(10, false), "Segunda-Feira a Sábado");
  EXPECT_EQ(h.GetDiaSemana(2), "2");
}

}  // namespace
