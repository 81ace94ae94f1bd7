// The RAIS establishments listing through the host path, on establishment
// records of base year 2031.
#include "krolORRaisVinculo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "report/Kfracontrole.h"
#include "report/Krwclass.h"

namespace {

using krolORRaisVinculo::TkrolORRaisVinculo;
using Textos = std::vector<std::string>;

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORRaisVinculo.json");
}

Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  return krwtest::TextosDoObjeto(r.Document, secao, objeto);
}

class RaisVinculo : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    tx = std::make_unique<krwtest::TestTransaction>();
    // Company 1: a CNPJ with two prefixes (2 and 0 links) and a CEI site of
    // type 3 (1 link); company 2: one registration of another type (0 links).
    Estab(1, "11000000000100", "00", "Alfa", 1, 2);
    Estab(1, "11000000000100", "01", "Alfa anexo", 1, 0);
    Estab(1, "123456789012", "00", "Obra", 3, 1, "11000000000100");
    Estab(2, "55", "00", "Beta", 2, 0);
  }
  void TearDown() override { tx.reset(); }
  void Estab(int empresa, const std::string& inscr, const std::string& prefixo, const std::string& nome,
             int tipo, int vinculos, const std::string& cei = "") {
    tx->Insert("RAISREG1", {{"ANOBASE", 2031}, {"CODIGOEMPRESA", empresa}, {"CODIGOESTAB", 1},
                            {"INSCRESTAB", inscr}, {"PREFIXOESTAB", prefixo}, {"NOMEESTAB", nome},
                            {"TIPOINSCR", tipo}, {"CEIVINCCNPJ", cei.empty() ? rtl::Variant::Null() : rtl::Variant(cei)}});
    for (int c = 1; c <= vinculos; ++c)
      tx->Insert("RAISREG2", {{"ANOBASE", 2031}, {"CODIGOEMPRESA", empresa}, {"INSCRESTAB", inscr},
                              {"PREFIXOESTAB", prefixo}, {"CODIGOFUNCCONTR", c}});
  }
  krwhost::RunResult Rodar(krwtest::ParamValues p) {
    p.push_back({"pAnoBase", "31/12/2031"});
    return krwtest::RunReport("krolORRaisVinculo", Definicao(), p);
  }
  std::unique_ptr<krwtest::TestTransaction> tx;
};

TEST_F(RaisVinculo, SelectionByLinksAndSuppressedRepeats) {
  // By registration: the CNPJ's two prefixes follow each other and the
  // second shows no registration, company or name.
  struct Caso {
    const char* tipo;
    Textos prefixos;
    Textos nomes;
  } casos[] = {
      {"", {"00", "01", "00", "00"}, {"Alfa", "", "Obra", "Beta"}},
      {"1", {"01", "00"}, {"Alfa anexo", "Beta"}},
      {"2", {"00", "00"}, {"Alfa", "Obra"}},
  };
  for (const auto& c : casos) {
    auto r = Rodar({{"pTipoRais", c.tipo}, {"pQuebra", "2"}, {"pQuebraPagina", "1"}});
    EXPECT_EQ(Objeto(r, 8, "etiPrefixo"), c.prefixos) << c.tipo;
    EXPECT_EQ(Objeto(r, 8, "etiNome"), c.nomes) << c.tipo;
  }
  auto r = Rodar({{"pQuebra", "2"}, {"pQuebraPagina", "1"}});
  EXPECT_EQ(Objeto(r, 8, "etiInscr"), (Textos{"11.000.000/0001-00", "", "12.345.67890/12", "55"}));
  EXPECT_EQ(Objeto(r, 8, "etiEmpresa"), (Textos{"1", "", "1", "2"}));
  EXPECT_EQ(Objeto(r, 10, "etiGrupo"), (Textos{"Filial: Alfa", "Filial: Obra", "Filial: Beta"}));
  // Group totals: the links summed and the establishment records counted.
  EXPECT_EQ(Objeto(r, 9, "etiTotalTitulo"),
            (Textos{"Total Filial", "Total Filial", "Total Empresa", "Total Filial", "Total Empresa"}));
  EXPECT_EQ(Objeto(r, 9, "etiTotalVinculo"),
            (Textos{"Vínculos: 2", "Vínculos: 1", "Vínculos: 3", "Vínculos: 0", "Vínculos: 0"}));
  EXPECT_EQ(Objeto(r, 9, "etiTotalEstab"),
            (Textos{"Estabelecimentos: 2", "Estabelecimentos: 1", "Estabelecimentos: 3", "Estabelecimentos: 1",
                    "Estabelecimentos: 1"}));
  EXPECT_EQ(r.Document.Pages.size(), 2u);  // a page per company

  // A row that does not print raises no total: with "with links" only,
  // company 2 prints nothing and closes nothing.
  r = Rodar({{"pTipoRais", "2"}, {"pQuebra", "2"}, {"pQuebraPagina", "1"}});
  EXPECT_EQ(Objeto(r, 9, "etiTotalVinculo"), (Textos{"Vínculos: 2", "Vínculos: 1", "Vínculos: 3"}));
}

TEST_F(RaisVinculo, LevelsAndPageBreakChoices) {
  // CEI/prefix level inside the registration.
  auto r = Rodar({{"pQuebra", "3"}, {"pQuebraPagina", "2"}});
  EXPECT_EQ(Objeto(r, 10, "etiGrupo"),
            (Textos{"Filial: Alfa", "CEI Vinculado/Prefixo: ", "Filial: Obra",
                    "CEI Vinculado/Prefixo: 11000000000100", "Filial: Beta", "CEI Vinculado/Prefixo: "}));
  EXPECT_EQ(r.Document.Pages.size(), 3u);  // a page per registration
  // No page break: the grouping falls back to the company alone and nothing
  // ends a page; the company level orders by prefix (the registration is
  // not in the index), so the repeated CNPJ is no longer consecutive.
  r = Rodar({{"pQuebra", "3"}, {"pQuebraPagina", "0"}});
  EXPECT_TRUE(Objeto(r, 10, "etiGrupo").empty());
  EXPECT_EQ(Objeto(r, 9, "etiTotalTitulo"), (Textos{"Total Empresa", "Total Empresa"}));
  EXPECT_EQ(Objeto(r, 8, "etiNome"), (Textos{"Alfa", "Obra", "Alfa anexo", "Beta"}));
  EXPECT_EQ(r.Document.Pages.size(), 1u);
}

TEST_F(RaisVinculo, NoPageBreakDisablesTheGrouping) {
  Krwclass::TkrwReport rep(Definicao());
  TkrolORRaisVinculo r(&rep);
  auto& params = rep.GetParams();
  auto* pagina = params.EdFindFieldControl("pQuebraPagina");
  auto* quebra = params.EdFindFieldControl("pQuebra");
  quebra->SetAsString("3");
  pagina->SetAsString("0");
  r.DoParamChange(pagina, &params.Param("pQuebraPagina"));
  EXPECT_FALSE(quebra->Enabled);
  EXPECT_EQ(quebra->GetAsString(), "0");
  pagina->SetAsString("2");
  r.DoParamChange(pagina, &params.Param("pQuebraPagina"));
  EXPECT_TRUE(quebra->Enabled);
}

}  // namespace
