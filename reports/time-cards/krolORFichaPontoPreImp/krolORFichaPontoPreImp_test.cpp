// The pre-printed time card through the host path on the sample database:
// labels two across, the schedule's entry, exit, interval and rest, and the
// competence in words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using krwtest::ParamValues;
using Linhas = std::vector<std::string>;

Linhas Textos(const krwhost::RunResult& r, const std::string& objeto) {
  return krwtest::TextosDoObjeto(r.Document, 8, objeto);
}

krwhost::RunResult Rodar(const std::string& contratos, ParamValues p = {}) {
  p.push_back({"pCodigoEmpresa", "1"});
  p.push_back({"pCodigoFuncContr", contratos});
  return krwtest::RunReport("krolORFichaPontoPreImp", std::string(), p);
}

class FichaPontoPreImp : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(FichaPontoPreImp, ThreeEmployeesFillTwoCellsOfTheFirstRowAndOneOfTheSecond) {
  // Ana (schedule 1), Diego (1), Xavier (2), by name.
  auto r = Rodar("1;4;28", {{"pCompet", "15/03/2024"}});
  ASSERT_EQ(r.Document.Pages.size(), 1u);
  std::vector<std::pair<int, int>> celulas;
  for (const auto& s : r.Document.Pages[0].Sections) celulas.push_back({s.FirstLine, s.Objects[0].Column});
  EXPECT_EQ(celulas, (std::vector<std::pair<int, int>>{{0, 0}, {0, 66}, {10, 0}}));
  EXPECT_EQ(Textos(r, "etqCompet"), (Linhas(3, "Mês: março de 2024")));
  EXPECT_EQ(Textos(r, "etqHoraEntrada"), (Linhas{"08:00", "08:00", "08:00"}));
  EXPECT_EQ(Textos(r, "etqHoraSaida"), (Linhas{"17:00", "17:00", "14:00"}));
  // Schedule 2 has one block a day: no interval, a blank.
  EXPECT_EQ(Textos(r, "etqIntervalo"), (Linhas{"60", "60", " "}));
  EXPECT_EQ(Textos(r, "etqRepouso"), (Linhas{"domingo", "domingo", "domingo"}));
}

TEST_F(FichaPontoPreImp, AScheduleWithoutDaysPrintsBlanks) {
  krwtest::TestTransaction tx;
  tx.Insert("ESCALA", {{"CODIGOESCALA", 90}, {"DESCRESCALA", "Vazia"}});
  tx.Insert("FUNCESCALA", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 1}, {"DATAINICIAL", rtl::Variant(rtl::EncodeDate(2024, 3, 1))},
                           {"CODIGOESCALA", 90}});
  auto r = Rodar("1", {{"pCompet", "15/03/2024"}});
  for (const char* o : {"etqHoraEntrada", "etqHoraSaida", "etqIntervalo", "etqRepouso"})
    EXPECT_EQ(Textos(r, o), (Linhas{" "})) << o;
}

}  // namespace
