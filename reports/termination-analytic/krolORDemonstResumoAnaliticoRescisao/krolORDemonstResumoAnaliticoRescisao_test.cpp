// The analytic statement run through the host path on the test database.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "PluginLoader.h"
#include "report/Krwbasedll.h"
#include "report/Krwclass.h"

namespace {

std::vector<int> Ordem(const krwhost::RunResult& r) {
  std::vector<int> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) out.push_back(s.Number);
  return out;
}

krwhost::RunResult Rodar(const krwtest::ParamValues& p = {}) {
  return krwtest::RunReport("krolORDemonstResumoAnaliticoRescisao",
                            krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORDemonstResumoAnaliticoRescisao.json"), p);
}

class Analitico : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

// In every ordering and teacher mode (the sample's company 2 holds a
// teacher's termination): the teacher detail keeps its titles (29, 30) but
// no class-type or event line.
TEST_F(Analitico, PrintsNoHeaderLinesSubtotalsOrTotals) {
  for (const char* ordem : {"0", "1", "2"})
    for (const char* professor : {"0", "1", "2"}) {
      auto r = Rodar({{"oStep_1", ordem}, {"pDetalharEventosProfessores", professor}});
      for (int s : Ordem(r))
        EXPECT_TRUE(s != 8 && s != 9 && s != 10 && s != 11 && s != 18) << ordem << professor << " " << s;
      EXPECT_TRUE(r.Messages.empty() || r.Messages.front().Title != "Erro") << ordem << professor;
    }
}

TEST_F(Analitico, ListsThe9806EventsTheStatementLeavesOut) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, REFEREVENTO, CODIGOESTRUT, CODIGOPROCED, "
          "CLASSIFRESCISAO, CAMPORESCISAO) VALUES (1070, 'Arredondamento', '1', '0', '98.06.01', 0, 1070, 0)");
  tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO) VALUES (1, 5, 0, 1070, 0, 0.45)");
  auto r = Rodar({{"oStep_1", "2"}});
  int linhas = 0;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) linhas += s.Number == 10 && s.Objects.at(0).Text == "1070";
  EXPECT_EQ(linhas, 1);
}

// The overtime average of the real termination of contract 5.
TEST_F(Analitico, AveragesOfARealTermination) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO) VALUES (1, 5, 0, 2100, 600, 250)");
  auto r = Rodar({{"pDemonstMed", "True"}});
  std::vector<std::string> originais;
  int cabecalhos = 0;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) {
      cabecalhos += s.Number == 27;
      if (s.Number == 15 && s.Objects.at(0).Text == "Original") originais.push_back(s.Objects.at(14).Text);
    }
  // Looked up by the event code. The hour total of "Original" goes through
  // the event-reference formatter, in the reference kind of the event row
  // last read (the statement shows the hour text "28:00").
  EXPECT_EQ(cabecalhos, 1);
  ASSERT_EQ(originais.size(), 1u);
  EXPECT_EQ(originais[0], "1.680,00");
}

// Item 55's caption in both analytic statements. The caption object lives
// in the classification header, which these statements never print; the
// test's definition moves it onto the teacher's event lines, and a
// teacher row for the night work of company 2's teacher puts such a line
// under item 55.
TEST_F(Analitico, NightWorkItemCaption) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO CALCULOPROF (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOPROFTIPOAULA, "
          "CODIGOEVENTO, COMPLEMENTAR, QTDEAULAS, VALOREVENTO, SEQ, REFEREVENTO) VALUES (2, 202402, 2, 1, 1195, 0, "
          "0, 130, 3, 600)");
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
      if (s.Number == 30) s.Objects.push_back(titulo);
    auto r = krwtest::RunReport(entrega, def,
                                {{"oStep_1", "2"}, {"pDetalharEventosProfessores", "1"}, {"pCodigoEmpresa", "2"}});
    std::vector<std::string> legendas;
    for (const auto& p : r.Document.Pages)
      for (const auto& s : p.Sections)
        if (s.Number == 30) legendas.push_back(s.Objects.back().Text);
    EXPECT_NE(std::find(legendas.begin(), legendas.end(), "55 Adional Noturno 10:00 horas "), legendas.end())
        << entrega;
  }
}

TEST_F(Analitico, BatchSelectionDisablesAndClearsTheOtherSelections) {
  const std::string dir = krwtest::BinaryDir() + "/plugins";
  krwhost::PluginLibrary lib(dir, "krolORDemonstResumoAnaliticoRescisao");
  auto classDll = reinterpret_cast<const Krwbasedll::TkrwBaseDllClass* (*)()>(lib.Symbol("ClassDll"));
  Krwclass::TkrwReport rep(krwhost::ReadDefinitionFile(dir + "/krolORDemonstResumoAnaliticoRescisao.json"));
  auto obj = classDll()->Create(&rep);
  auto& params = rep.GetParams();
  auto* lote = params.Param("PLOTE").ControleParam();
  params.Param("pCodigoEmpresa").ControleParam()->SetAsString("1");
  auto mudar = [&](const char* nome) { obj->DoParamChange(lote, &params.Param(nome)); };

  lote->SetAsString("3");
  mudar("pCodigoEmpresa");  // another parameter: nothing happens
  EXPECT_TRUE(params.EdFindFieldControl("pCodigoEmpresa")->Enabled);
  mudar("plote");
  EXPECT_FALSE(params.EdFindFieldControl("pCodigoEmpresa")->Enabled);
  EXPECT_EQ(params.GetValues("pCodigoEmpresa"), "");
  EXPECT_TRUE(params.EdFindFieldControl("pDemonstMed")->Enabled);
  EXPECT_TRUE(params.EdFindFieldControl("oStep_1")->Enabled);
  EXPECT_EQ(params.GetValues("pComLote"), "1");

  lote->SetAsString("   ");  // blanks are no batch
  mudar("pLote");
  EXPECT_TRUE(params.EdFindFieldControl("pCodigoEmpresa")->Enabled);
  EXPECT_EQ(params.GetValues("pCodigoEmpresa"), "");
  EXPECT_EQ(params.GetValues("pComLote"), "0");
}

TEST_F(Analitico, BatchSelectsItsTerminations) {
  auto r = Rodar({{"pLote", "1"}, {"oStep_1", "2"}, {"pDemonstMed", "True"}});
  EXPECT_FALSE(r.Document.Pages.empty());
  r = Rodar({{"pLote", "9"}});
  EXPECT_TRUE(r.Document.Pages.empty());
}

}  // namespace
