// Work schedules from the model weeks of the sample's schedules 1 and 2, and
// of one the test builds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDatabase.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"

namespace {

// A record of the array as text: "name|m1|m2|...".
std::string Registro(const rtl::Variant& v, int dia) {
  const int n = v[0].AsInteger();
  std::string out = v[dia * n + 1].AsString();
  for (int i = 2; i <= n; ++i) out += "|" + std::to_string(v[dia * n + i].AsInteger());
  return out;
}

class Escalas : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(Escalas, FormsOfTheModelWeek) {
  const rtl::Variant duas = Krolsfuncoes_u::Escalas(1, 1, 4, true);
  EXPECT_EQ(duas[-1].AsInteger(), 1);
  EXPECT_EQ(duas[0].AsInteger(), 6);
  EXPECT_EQ(duas.HighBound(), 42);
  EXPECT_EQ(Registro(duas, 0), "segunda-feira|480|720|780|1068|1");
  EXPECT_EQ(Registro(duas, 5), "sábado|-1|-1|-1|-1|2");
  EXPECT_EQ(Registro(duas, 6), "domingo|-1|-1|-1|-1|5");
  const rtl::Variant uma = Krolsfuncoes_u::Escalas(2, 1, 4, true);
  EXPECT_EQ(uma[0].AsInteger(), 4);
  EXPECT_EQ(Registro(uma, 4), "sexta-feira|480|840|1");
  const rtl::Variant resumo = Krolsfuncoes_u::Escalas(1, 2, 4, true);
  EXPECT_EQ(Registro(resumo, 0), "segunda-feira|480|1068|60");
  EXPECT_EQ(Registro(Krolsfuncoes_u::Escalas(2, 2, 4, true), 0), "segunda-feira|480|840|-1");
  const rtl::Variant nenhuma = Krolsfuncoes_u::Escalas(999, 1, 4, true);
  EXPECT_EQ(nenhuma[0].AsInteger(), 0);
  EXPECT_EQ(nenhuma.HighBound(), 0);
}

TEST_F(Escalas, DaysWithFewerBlocksAndDaysWithoutTimetable) {
  krwtest::TestTransaction tx;
  tx.Insert("HORARIO", {{"CODIGOHORARIO", 90}, {"DESCRHORARIO", "Três blocos"}, {"TIPOHORARIO", 1}});
  for (int b = 1; b <= 3; ++b)
    tx.Insert("HORARIODETALHE", {{"CODIGOHORARIO", 90}, {"SEQ", b}, {"HORAENTRADA", 100 * b}, {"HORASAIDA", 100 * b + 50}});
  tx.Insert("ESCALADETALHE", {{"CODIGOESCALA", 90}, {"DATA", rtl::Variant(rtl::EncodeDate(2024, 1, 3))}, {"CODIGOHORARIO", 90}});
  tx.Insert("ESCALADETALHE", {{"CODIGOESCALA", 90}, {"DATA", rtl::Variant(rtl::EncodeDate(2024, 1, 4))}, {"CODIGOHORARIO", 2}});
  const rtl::Variant v = Krolsfuncoes_u::Escalas(90, 1, 4, true);
  EXPECT_EQ(v[0].AsInteger(), 8);
  EXPECT_EQ(Registro(v, 0), "segunda-feira|-1|-1|-1|-1|-1|-1|-1");
  EXPECT_EQ(Registro(v, 2), "quarta-feira|100|150|200|250|300|350|1");
  EXPECT_EQ(Registro(v, 3), "quinta-feira|480|840|-1|-1|-1|-1|1");
  EXPECT_EQ(Registro(Krolsfuncoes_u::Escalas(90, 2, 4, true), 2), "quarta-feira|100|350|100");
}

}  // namespace
