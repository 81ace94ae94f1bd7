// Behaviour both analytic termination statements share, run through the host
// path on the test database; each statement's test file instantiates these
// tests with its deliverable name.
#include "AnaliticoComum_test.h"

#include "DefinitionReader.h"
#include "PluginLoader.h"
#include "report/Krwbasedll.h"
#include "ReportRun.h"
#include "report/Krwclass.h"

std::vector<int> Ordem(const krwhost::RunResult& r) {
  std::vector<int> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) out.push_back(s.Number);
  return out;
}

krwhost::RunResult RodarAnalitico(const std::string& entrega, const krwtest::ParamValues& p) {
  return krwtest::RunReport(entrega, krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + entrega + ".json"), p);
}

MediasImpressas MediasDaRescisaoReal(const std::string& entrega) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO) VALUES (1, 5, 0, 2100, 600, 250)");
  const auto r = RodarAnalitico(entrega, {{"pDemonstMed", "True"}});
  MediasImpressas m;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) {
      m.Cabecalhos += s.Number == 27;
      if (s.Number == 15 && s.Objects.at(0).Text == "Original") m.Originais.push_back(s.Objects.at(14).Text);
    }
  return m;
}

namespace {

// In every ordering and teacher mode (the sample's company 2 holds a
// teacher's termination): the teacher detail keeps its titles (29, 30) but
// no class-type or event line.
TEST_P(AnaliticoComum, PrintsNoHeaderLinesSubtotalsOrTotals) {
  for (const char* ordem : {"0", "1", "2"})
    for (const char* professor : {"0", "1", "2"}) {
      auto r = RodarAnalitico(GetParam(), {{"oStep_1", ordem}, {"pDetalharEventosProfessores", professor}});
      for (int s : Ordem(r))
        EXPECT_TRUE(s != 8 && s != 9 && s != 10 && s != 11 && s != 18) << ordem << professor << " " << s;
      EXPECT_TRUE(r.Messages.empty() || r.Messages.front().Title != "Erro") << ordem << professor;
    }
}

TEST_P(AnaliticoComum, ListsThe9806EventsTheStatementLeavesOut) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, REFEREVENTO, CODIGOESTRUT, CODIGOPROCED, "
          "CLASSIFRESCISAO, CAMPORESCISAO) VALUES (1070, 'Arredondamento', '1', '0', '98.06.01', 0, 1070, 0)");
  tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO) VALUES (1, 5, 0, 1070, 0, 0.45)");
  auto r = RodarAnalitico(GetParam(), {{"oStep_1", "2"}});
  int linhas = 0;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) linhas += s.Number == 10 && s.Objects.at(0).Text == "1070";
  EXPECT_EQ(linhas, 1);
}

TEST_P(AnaliticoComum, BatchSelectionDisablesAndClearsTheOtherSelections) {
  const std::string dir = krwtest::BinaryDir() + "/plugins";
  krwhost::PluginLibrary lib(dir, GetParam());
  auto classDll = reinterpret_cast<const Krwbasedll::TkrwBaseDllClass* (*)()>(lib.Symbol("ClassDll"));
  Krwclass::TkrwReport rep(krwhost::ReadDefinitionFile(dir + "/" + GetParam() + ".json"));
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

TEST_P(AnaliticoComum, BatchSelectsItsTerminations) {
  auto r = RodarAnalitico(GetParam(), {{"pLote", "1"}, {"oStep_1", "2"}, {"pDemonstMed", "True"}});
  EXPECT_FALSE(r.Document.Pages.empty());
  // A batch without terminations: the header and the no-rows line.
  r = RodarAnalitico(GetParam(), {{"pLote", "9"}});
  ASSERT_EQ(r.Document.Pages.size(), 1u);
  ASSERT_FALSE(r.Document.Pages[0].Sections.empty());
  const auto& ultima = r.Document.Pages[0].Sections.back();
  ASSERT_EQ(ultima.Objects.size(), 1u);
  EXPECT_EQ(ultima.Objects[0].Text, krwhost::kSemRegistros);
}

}  // namespace
