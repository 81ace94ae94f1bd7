// The analytic statement run through the host path on the test database.
#include <gtest/gtest.h>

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
  return krwtest::RunReport("krolORProcessoSimulacaoDemonstResAnaliticoRescisao",
                            krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORProcessoSimulacaoDemonstResAnaliticoRescisao.json"), p);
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
  // The simulation process reads the simulated data: a real termination's
  // averaged events are not there.
  EXPECT_EQ(cabecalhos, 0);
  EXPECT_TRUE(originais.empty());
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

TEST_F(Analitico, BatchSelectionDisablesAndClearsTheOtherSelections) {
  const std::string dir = krwtest::BinaryDir() + "/plugins";
  krwhost::PluginLibrary lib(dir, "krolORProcessoSimulacaoDemonstResAnaliticoRescisao");
  auto classDll = reinterpret_cast<const Krwbasedll::TkrwBaseDllClass* (*)()>(lib.Symbol("ClassDll"));
  Krwclass::TkrwReport rep(krwhost::ReadDefinitionFile(dir + "/krolORProcessoSimulacaoDemonstResAnaliticoRescisao.json"));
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
