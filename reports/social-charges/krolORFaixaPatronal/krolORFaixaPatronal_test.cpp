// The employer union-contribution bands on the test database: a table's
// periods under one header, a start date shared by two tables, page choices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using Textos = std::vector<std::string>;

class FaixaPatronal : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }
  // Rate and fixed amount are the same for each band, so the tests tell bands apart by their
  // limits.
  static void Faixa(krwtest::TestTransaction& tx, int tabela, int ano, double de, double ate) {
    tx.Insert("FAIXAPATRONAL", {{"CODIGOTABELAPATRONAL", tabela},
                                {"DATAINICIAL", rtl::EncodeDate(ano, 1, 1)},
                                {"LIMITEDE", de},
                                {"LIMITEATE", ate},
                                {"ALIQUOTA", 2.0},
                                {"PARCELAADIC", 5.0}});
  }
  // Table 7 with bands of 2030 (two) and 2031, table 8 sharing 2031.
  static void Tabelas(krwtest::TestTransaction& tx) {
    tx.Insert("TABELAPATRONAL", {{"CODIGOTABELAPATRONAL", 7}, {"DESCRTABELAPATRONAL", "Comércio"}});
    tx.Insert("TABELAPATRONAL", {{"CODIGOTABELAPATRONAL", 8}, {"DESCRTABELAPATRONAL", "Indústria"}});
    // The higher 2030 band goes in first, so the expected order of limits cannot come from
    // insertion order.
    Faixa(tx, 7, 2030, 1000.01, 5000);
    Faixa(tx, 7, 2030, 0, 1000);
    Faixa(tx, 7, 2031, 0, 2000);
    Faixa(tx, 8, 2031, 0, 3000);
  }
  static krwhost::RunResult Rodar(const std::string& quebra) {
    return krwtest::RunReport("krolORFaixaPatronal", std::string(), {{"pQuebra", quebra}});
  }
};

// Checks the texts level by level first, then the sequence of sections across the pages, since
// correct texts alone would not show that they nest properly.
TEST_F(FaixaPatronal, TablesPeriodsAndBandsNestInOrder) {
  krwtest::TestTransaction tx;
  Tabelas(tx);
  auto r = Rodar("0");
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqTabela"),
            (Textos{"Tabela: 7 - Comércio", "Tabela: 8 - Indústria"}));
  // Table 7 has two start dates; the date it shares with table 8 prints under each.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 9, "etqPeriodo"),
            (Textos{"Início: 01/01/2030", "Início: 01/01/2031", "Início: 01/01/2031"}));
  // The upper limits identify the bands: 1.000 and 5.000 belong to table 7 in 2030, 2.000 to table
  // 7 in 2031 and 3.000 to table 8.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 10, "etqLimiteAte"),
            (Textos{"1.000,00", "5.000,00", "2.000,00", "3.000,00"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 10, "etqAliquota")[0], "2,00");
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 10, "etqParcelaAdic")[0], "5,00");
  // Section order on the page: header, date, bands ... under each table.
  std::vector<int> ordem;
  // Sections numbered below 8 are left out, so only the report's own three levels are compared.
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number >= 8) ordem.push_back(s.Number);
  // Reads as table 7 with 2030 and its two bands, then 2031 with one, then table 8 with its own
  // header, date and band.
  EXPECT_EQ(ordem, (std::vector<int>{8, 9, 10, 10, 9, 10, 8, 9, 10}));
}

TEST_F(FaixaPatronal, PageChoice) {
  krwtest::TestTransaction tx;
  Tabelas(tx);
  // Only "1" separates the two tables; blank and non-numeric text must behave like "0".
  const struct {
    std::string quebra;
    size_t paginas;
  } casos[] = {{"0", 1}, {"1", 2}, {"", 1}, {"x", 1}};
  for (const auto& c : casos) {
    auto r = Rodar(c.quebra);
    // An assertion rather than an expectation, because Pages[1] is indexed below and must exist.
    ASSERT_EQ(r.Document.Pages.size(), c.paginas) << c.quebra;
    if (c.paginas == 2) {
      // The second table opens the second page.
      EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqTabela").size(), 2u);
      // The header is searched for among the page's sections, as others may precede it.
      bool achou = false;
      for (const auto& s : r.Document.Pages[1].Sections)
        if (s.Number == 8) achou = achou || s.Objects[0].Text == "Tabela: 8 - Indústria";
      EXPECT_TRUE(achou);
    }
  }
}

// A table without bands gives the report no row to print, so not even its header appears, also
// with page breaks switched on.
TEST_F(FaixaPatronal, NoBandsPrintNothing) {
  krwtest::TestTransaction tx;
  tx.Insert("TABELAPATRONAL", {{"CODIGOTABELAPATRONAL", 7}, {"DESCRTABELAPATRONAL", "Vazia"}});
  auto r = Rodar("1");
  EXPECT_TRUE(krwtest::TextosDoObjeto(r.Document, 8, "etqTabela").empty());
  EXPECT_TRUE(krwtest::TextosDoObjeto(r.Document, 10, "etqLimiteDe").empty());
}

}  // namespace
