// The employer union contribution on the test database: the band holding the
// capital (limits inclusive), the rows in force, the group totals and pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageLayout.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using Textos = std::vector<std::string>;

Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  return krwtest::TextosDoObjeto(r.Document, secao, nome);
}

class CalculoContribPatronal : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }
  // Companies 1 and 2; company 1 with establishments 1 and 2; unions 1 and 2;
  // table 7 with bands 0-1000 (2 % + 5) and 1000.01-5000 (1 % + 10) from 2030.
  static void Base(krwtest::TestTransaction& tx) {
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Alfa"}});
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 2}, {"NOMEEMPRESA", "Beta"}});
    tx.Insert("ESTAB", {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Matriz"}});
    tx.Insert("ESTAB", {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 2}, {"NOMEESTAB", "Filial"}});
    tx.Insert("ESTAB", {{"CODIGOEMPRESA", 2}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Sede"}});
    tx.Insert("SINDICATO", {{"CODIGOSIND", 1}, {"NOMESIND", "Comerciários"}});
    tx.Insert("SINDICATO", {{"CODIGOSIND", 2}, {"NOMESIND", "Professores"}});
    tx.Insert("TABELAPATRONAL", {{"CODIGOTABELAPATRONAL", 7}, {"DESCRTABELAPATRONAL", "Comércio"}});
    const double faixas[][4] = {{0, 1000, 2, 5}, {1000.01, 5000, 1, 10}};
    for (const auto& f : faixas) {
      tx.Insert("FAIXAPATRONAL", {{"CODIGOTABELAPATRONAL", 7},
                                  {"DATAINICIAL", rtl::EncodeDate(2030, 1, 1)},
                                  {"LIMITEDE", f[0]},
                                  {"LIMITEATE", f[1]},
                                  {"ALIQUOTA", f[2]},
                                  {"PARCELAADIC", f[3]}});
    }
  }
  static void EstabSind(krwtest::TestTransaction& tx, int empresa, int estab, int sind, int mes, double capital) {
    tx.Insert("ESTABSIND", {{"CODIGOEMPRESA", empresa},
                            {"CODIGOESTAB", estab},
                            {"CODIGOSIND", sind},
                            {"DATAINICIAL", rtl::EncodeDate(2030, mes, 1)},
                            {"CAPITALSOCIAL", capital},
                            {"CODIGOTABELAPATRONAL", 7}});
  }
  static krwhost::RunResult Rodar(const std::string& quebra = "0") {
    return krwtest::RunReport("krolORCalculoContribPatronal", std::string(),
                              {{"pDataEmissao", "31/12/2030"}, {"pQuebra", quebra}});
  }
};

TEST_F(CalculoContribPatronal, BandHoldingTheCapitalGivesTheContribution) {
  const struct {
    double capital;
    std::string contribuicao;  // empty: no band holds the capital
  } casos[] = {{1000, "25,00"}, {0, "5,00"}, {1000.01, "20,00"}, {5000, "60,00"}, {5000.01, ""}};
  for (const auto& c : casos) {
    krwtest::TestTransaction tx;
    Base(tx);
    EstabSind(tx, 1, 1, 1, 1, c.capital);
    auto r = Rodar();
    if (c.contribuicao.empty()) {
      EXPECT_TRUE(r.Document.Pages.empty() || Objeto(r, 9, "etqEstab").empty()) << c.capital;
      EXPECT_TRUE(Objeto(r, 12, "etqContrib").empty()) << c.capital;
    } else {
      EXPECT_EQ(Objeto(r, 12, "etqContrib"), Textos{c.contribuicao}) << c.capital;
      EXPECT_EQ(Objeto(r, 11, "etqCapital").size(), 1u) << c.capital;
    }
  }
}

TEST_F(CalculoContribPatronal, TwoUnionsUnderOneEstablishmentAndTheRowsInForce) {
  krwtest::TestTransaction tx;
  Base(tx);
  // Union 2's row of January is not in force: the establishment has a later row.
  EstabSind(tx, 1, 1, 2, 1, 3000);
  EstabSind(tx, 1, 1, 1, 6, 1000);
  EstabSind(tx, 1, 1, 2, 6, 2000);
  auto r = Rodar();
  EXPECT_EQ(Objeto(r, 10, "etqSind"), (Textos{"Sindicato: 1 - Comerciários", "Sindicato: 2 - Professores"}));
  EXPECT_EQ(Objeto(r, 12, "etqContrib"), (Textos{"25,00", "30,00"}));
  EXPECT_EQ(Objeto(r, 14, "etqTotalSind"),
            (Textos{"Total do Sindicato:  Capital 1.000,00  Contribuição 25,00",
                    "Total do Sindicato:  Capital 2.000,00  Contribuição 30,00"}));
  EXPECT_EQ(Objeto(r, 15, "etqTotalEstab"), Textos{"Total do Estabelecimento:  Capital 3.000,00  Contribuição 55,00"});
  EXPECT_EQ(Objeto(r, 16, "etqTotalEmpresa"), Textos{"Total da Empresa:  Capital 3.000,00  Contribuição 55,00"});
  // One establishment header; each union: header, its two lines, its total.
  std::vector<int> ordem;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number >= 8) ordem.push_back(s.Number);
  EXPECT_EQ(ordem, (std::vector<int>{8, 9, 10, 11, 12, 13, 14, 17, 10, 11, 12, 13, 14, 15, 17, 16, 17}));
  // Before June only the January row is in force.
  auto antes = krwtest::RunReport("krolORCalculoContribPatronal", std::string(), {{"pDataEmissao", "31/03/2030"}});
  EXPECT_EQ(Objeto(antes, 12, "etqContrib"), Textos{"40,00"});
}

TEST_F(CalculoContribPatronal, PageChoices) {
  krwtest::TestTransaction tx;
  Base(tx);
  EstabSind(tx, 1, 1, 1, 1, 1000);
  EstabSind(tx, 1, 2, 1, 1, 1000);
  EstabSind(tx, 2, 1, 1, 1, 1000);
  const struct {
    std::string quebra;
    size_t paginas;
    size_t cabecalhosEmpresa;
  } casos[] = {{"0", 1, 2}, {"1", 2, 2}, {"2", 3, 3}};
  for (const auto& c : casos) {
    auto r = Rodar(c.quebra);
    EXPECT_EQ(r.Document.Pages.size(), c.paginas) << c.quebra;
    // With a page per establishment, each page repeats its company header.
    EXPECT_EQ(Objeto(r, 8, "etqEmpresa").size(), c.cabecalhosEmpresa) << c.quebra;
  }
}

// The sample at its default date, 31/01/2024: each establishment's capital
// shared among the unions of its contracts, at the 2024 bands of each union's
// table (capital x rate / 100 + fixed part).
TEST(CalculoContribPatronalAmostra, SampleSharesAtTheBandsInForce) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  auto r = krwtest::RunReport("krolORCalculoContribPatronal", std::string(), {});
  EXPECT_EQ(Objeto(r, 10, "etqSind"),
            (Textos{"Sindicato: 1 - Sindicato dos Empregados no Comércio", "Sindicato: 2 - Sindicato dos Professores",
                    "Sindicato: 1 - Sindicato dos Empregados no Comércio", "Sindicato: 2 - Sindicato dos Professores"}));
  // 1/1 commerce 49.000,00 x 0,20 % + 80,00; 1/1 teachers 1.000,00, on the
  // upper limit of table 2's first band, x 1 % + 0,00; 1/2 commerce
  // 30.000,00 x 0,20 % + 80,00; company 2's school 80.000,00 x 0,50 % + 5,00.
  EXPECT_EQ(Objeto(r, 12, "etqContrib"), (Textos{"178,00", "10,00", "140,00", "405,00"}));
  EXPECT_EQ(Objeto(r, 15, "etqTotalEstab"),
            (Textos{"Total do Estabelecimento:  Capital 50.000,00  Contribuição 188,00",
                    "Total do Estabelecimento:  Capital 30.000,00  Contribuição 140,00",
                    "Total do Estabelecimento:  Capital 80.000,00  Contribuição 405,00"}));
  EXPECT_EQ(Objeto(r, 16, "etqTotalEmpresa"),
            (Textos{"Total da Empresa:  Capital 80.000,00  Contribuição 328,00",
                    "Total da Empresa:  Capital 80.000,00  Contribuição 405,00"}));
  // The establishment's activity prints whole on the page, under its table.
  std::string pagina;
  for (const auto& pg : r.Document.Pages) {
    const auto grade = krwhost::LayoutPage(r.Document, pg);
    for (size_t i = 0; i < grade.UsedRows(); ++i) pagina += grade.RowText(i) + "\n";
  }
  EXPECT_NE(pagina.find("\n           Atividade: 4712100 - Comércio varejista de mercadorias em geral\n"),
            std::string::npos)
      << pagina;
}

}  // namespace
