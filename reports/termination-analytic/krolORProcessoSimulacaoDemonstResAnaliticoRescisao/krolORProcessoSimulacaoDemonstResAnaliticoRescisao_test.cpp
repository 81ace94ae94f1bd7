// The analytic statement run through the host path on the test database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "AnaliticoComum_test.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "PluginLoader.h"
#include "report/Krwbasedll.h"
#include "report/Krwclass.h"

namespace {

krwhost::RunResult Rodar(const krwtest::ParamValues& p = {}) { return RodarAnalitico("krolORProcessoSimulacaoDemonstResAnaliticoRescisao", p); }

class Analitico : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

INSTANTIATE_TEST_SUITE_P(Analitico, AnaliticoComum, ::testing::Values("krolORProcessoSimulacaoDemonstResAnaliticoRescisao"));

// The overtime average of the real termination of contract 5.
TEST_F(Analitico, AveragesOfARealTermination) {
  const auto m = MediasDaRescisaoReal("krolORProcessoSimulacaoDemonstResAnaliticoRescisao");
  // The simulation process reads the simulated data: a real termination's
  // averaged events are not there.
  EXPECT_EQ(m.Cabecalhos, 0);
  EXPECT_TRUE(m.Originais.empty());
}

// The simulated termination of contract 4 with 1:30 of overtime in its own
// column: its hour average prints its "Original" total through the hour
// formatter, like its "Corr %" row.
TEST_F(Analitico, HourAverageTotalsOfASimulatedTermination) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO RESCISAOEVENTOSIMUL (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, DATARESC, "
          "DATAPGTORESC, REFEREVENTO, VALOREVENTO) VALUES (1, 4, 0, 2100, DATE '2024-02-15', DATE '2024-02-25', 90, "
          "40)");
  tx.Exec("INSERT INTO RESCISAOEVENTOSIMUL (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, DATARESC, "
          "DATAPGTORESC, REFEREVENTO, VALOREVENTO) VALUES (1, 4, 0, 2, DATE '2024-02-15', DATE '2024-02-25', 90, 30)");
  auto r = Rodar({{"pSimulado", "1"}, {"pDemonstMed", "True"}});
  std::vector<std::string> totais;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number == 15 && (s.Objects.at(0).Text == "Original" || s.Objects.at(0).Text == "Corr %"))
        totais.push_back(s.Objects.at(14).Text);
  EXPECT_EQ(totais, (std::vector<std::string>{"001:30", "001:30"}));
}

}  // namespace
