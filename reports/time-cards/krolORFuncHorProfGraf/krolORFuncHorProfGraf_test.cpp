// The teachers' timetable listing through the host path on the sample
// (company 1 contract 65: Tuesday and Thursday; company 2 contract 8: three
// weekdays).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using Linhas = std::vector<std::string>;

Linhas Textos(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  return krwtest::TextosDoObjeto(r.Document, secao, objeto);
}

class HorProfGraf : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(HorProfGraf, TimetableLinesAndATeacherWithoutRows) {
  auto r = krwtest::RunReport("krolORFuncHorProfGraf", std::string(), {{"pCodigoEmpresa", "1;2"}});
  EXPECT_EQ(Textos(r, 11, "etqDetR2"),
            (Linhas{"Terça Feira", "Terça Feira", "Quinta-Feira", "Segunda-Feira", "Quarta-Feira", "Sexta-Feira"}));
  EXPECT_EQ(Textos(r, 11, "etqDetR3"), (Linhas{"10", "10", "11", "11", "11", "14"}));
  EXPECT_EQ(Textos(r, 11, "etqDetR4"), (Linhas{"8:00", "13:00", "8:00", "8:00", "8:00", "8:00"}));
  EXPECT_EQ(Textos(r, 11, "etqDetR5"), (Linhas{"12:00", "17:00", "12:00", "12:00", "12:00", "14:00"}));
  EXPECT_EQ(Textos(r, 11, "etqDetR6").back(), "6:00");
  EXPECT_EQ(Textos(r, 13, "etqTotal"), (Linhas{"2", "2", "2", "2"}));

  // A timetable whose class type has no description leaves the teacher
  // without detail rows: sections 8 to 10 only, no count line.
  krwtest::TestTransaction tx;
  tx.Exec("UPDATE FUNCESCALAPROFDET SET CODIGOPROFTIPOAULA = 9 WHERE CODIGOEMPRESA = 1");
  tx.Exec("UPDATE FUNCCONTRATOPROF SET CODIGOPROFTIPOAULA = CODIGOPROFTIPOAULA + 8 WHERE CODIGOEMPRESA = 1");
  r = krwtest::RunReport("krolORFuncHorProfGraf", std::string(), {{"pCodigoEmpresa", "1"}});
  EXPECT_EQ(Textos(r, 9, "etqContrato"), (Linhas{"65"}));
  EXPECT_TRUE(Textos(r, 11, "etqDetR0").empty());
  EXPECT_EQ(Textos(r, 13, "etqTituloTotal"), (Linhas{"Total da Empresa: "}));
}

}  // namespace
