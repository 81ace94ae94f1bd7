// The analytic statement run through the host path on the test database.
#include <gtest/gtest.h>

#include <algorithm>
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

class Analitico : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

INSTANTIATE_TEST_SUITE_P(Analitico, AnaliticoComum, ::testing::Values("krolORDemonstResumoAnaliticoRescisao"));

// The overtime average of the real termination of contract 5. Its union
// (1) excludes the 6-month option of 2100: the 12-month one is used, the
// hours of 07/2023, 09/2023, 10/2023 and 12/2023 (480 + 720 + 360 + 600
// minutes).
TEST_F(Analitico, AveragesOfARealTermination) {
  const auto m = MediasDaRescisaoReal("krolORDemonstResumoAnaliticoRescisao");
  // Looked up by the event code. The hour total of "Original" goes through
  // the event-reference formatter, in the reference kind of the event row
  // last read (the statement shows the hour text "36:00").
  EXPECT_EQ(m.Cabecalhos, 1);
  EXPECT_EQ(m.Originais, std::vector<std::string>{"2.160,00"});
}

// Item 55's caption in both analytic statements. The caption object lives
// in the classification header, which these statements never print; the
// test's definition moves it onto the event lines, where the night work of
// company 2's teacher prints under item 55 (in a teacher mode too: the
// teacher's events print whole, as in mode 0).
TEST_F(Analitico, NightWorkItemCaption) {
  for (const char* entrega : {"krolORDemonstResumoAnaliticoRescisao", "krolORProcessoSimulacaoDemonstResAnaliticoRescisao"}) {
    auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + entrega + ".json");
    krw::ObjectDef titulo;
    for (auto& s : def.Sections)
      if (s.Number == 9) {
        titulo = s.Objects.at(0);
        s.Objects.erase(s.Objects.begin());
      }
    ASSERT_EQ(titulo.Name, "EtqClassifica");
    titulo.Line = 0;
    titulo.Column = 100;
    for (auto& s : def.Sections)
      if (s.Number == 10) s.Objects.push_back(titulo);
    auto r = krwtest::RunReport(entrega, def,
                                {{"oStep_1", "2"}, {"pDetalharEventosProfessores", "1"}, {"pCodigoEmpresa", "2"}});
    std::vector<std::string> legendas;
    for (const auto& p : r.Document.Pages)
      for (const auto& s : p.Sections)
        if (s.Number == 10 && s.Objects.at(0).Text == "1195") legendas.push_back(s.Objects.back().Text);
    EXPECT_EQ(legendas, std::vector<std::string>{"55 Adional Noturno 10:00 horas "}) << entrega;
  }
}

}  // namespace
