// The annuity tables on the test database: a table's dates under one header,
// bands under their date, a page per table on request, the table code 0.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using Textos = std::vector<std::string>;
using Sequencia = std::vector<std::pair<int, int>>;  // (page, section)

// Flattens the document to (page, section) pairs in print order, with pages counted from 0.
// Sections below 8 are dropped, so the expectations deal with the report's own 8, 9 and 10.
Sequencia Bandas(const krw::Document& doc) {
  Sequencia s;
  for (size_t p = 0; p < doc.Pages.size(); ++p)
    for (const auto& sec : doc.Pages[p].Sections)
      if (sec.Number >= 8) s.emplace_back(static_cast<int>(p), sec.Number);
  return s;
}

class AnuidadeHistorico : public ::testing::Test {
 protected:
  // Only the schema is loaded, so a test works on the rows it inserts.
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }
  static void Tabela(krwtest::TestTransaction& tx, int codigo, int tipo) {
    tx.Insert("ANUIDADE", {{"CODIGOANUIDADE", codigo},
                           {"DESCRANUIDADE", "Tabela " + std::to_string(codigo)},
                           {"CONSANUIDADE", 1},
                           {"PAGARANUIDADE", 2},
                           {"TEMPOSERVICO", 1},
                           {"TIPOANUIDADE", tipo}});
  }
  // The year becomes 1 January as the validity date, and anos fills both the years and the
  // annuities. The limits are fixed: 1234.5 shows the thousands separator, and 0.0 shows that a
  // zero limit still prints as "0,00".
  static void Faixa(krwtest::TestTransaction& tx, int codigo, int ano, int anos, double perc) {
    tx.Insert("ANUIDADEFAIXA", {{"CODIGOANUIDADE", codigo},
                                {"DATAINICIAL", rtl::EncodeDate(ano, 1, 1)},
                                {"QTDEANOS", anos},
                                {"ANUIDADES", anos},
                                {"PERCVALOR", perc},
                                {"VALORMINIMO", 1234.5},
                                {"VALORMAXIMO", 0.0}});
  }
  // Table 7 with bands of 2022 (two) and 2024 (one); table 8 with one band.
  static void Tabelas(krwtest::TestTransaction& tx) {
    Tabela(tx, 7, 1);
    Tabela(tx, 8, 2);
    // The five-year band goes in before the one-year band, yet the test expects "1" and then "5",
    // so the order has to come from the main query and not from insertion.
    Faixa(tx, 7, 2022, 5, 1.5);
    Faixa(tx, 7, 2022, 1, 1);
    Faixa(tx, 7, 2024, 1, 2);
    Faixa(tx, 8, 2023, 5, 150);
  }
  static krwhost::RunResult Rodar(const std::string& quebra) {
    return krwtest::RunReport("krolORAnuidadeHistoricoDetalhe", std::string(), {{"pQuebra", quebra}});
  }
};

TEST_F(AnuidadeHistorico, TablesDatesAndBandsNest) {
  krwtest::TestTransaction tx;
  Tabelas(tx);
  auto r = Rodar("0");
  // Table 7 opens with 8 and 9 for 2022 and its two bands; 2024 then adds a 9 without a new 8.
  // Table 8 starts again with 8, 9, 10, still on page 0.
  EXPECT_EQ(Bandas(r.Document),
            (Sequencia{{0, 8}, {0, 9}, {0, 10}, {0, 10}, {0, 9}, {0, 10}, {0, 8}, {0, 9}, {0, 10}}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqTabela"),
            (Textos{"Tabela: 7 - Tabela 7", "Tabela: 8 - Tabela 8"}));
  // Index 1 is the header of table 8, whose stored settings 1, 2, 1 and 2 must come out as texts.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqConfig")[1],
            "Base: Salário   Pagamento: No aniversário da admissão   Tempo de serviço: Desde a "
            "admissão   Tipo: Valor fixo");
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 9, "etqData"),
            (Textos{"Vigência a partir de 01/01/2022", "Vigência a partir de 01/01/2024",
                    "Vigência a partir de 01/01/2023"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 10, "etqAnos"), (Textos{"1", "5", "1", "5"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 10, "etqPercValor"),
            (Textos{"1,00", "1,50", "2,00", "150,00"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 10, "etqMinimo")[0], "1.234,50");
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 10, "etqMaximo")[0], "0,00");
}

TEST_F(AnuidadeHistorico, PageChoice) {
  krwtest::TestTransaction tx;
  Tabelas(tx);
  // Only "1" starts each later table on a new page; the first never.
  EXPECT_EQ(Bandas(Rodar("1").Document),
            (Sequencia{{0, 8}, {0, 9}, {0, 10}, {0, 10}, {0, 9}, {0, 10}, {1, 8}, {1, 9}, {1, 10}}));
  // An empty string falls back to 0 and "2" is not 1, so neither ends a page.
  for (const char* quebra : {"0", "", "2"}) EXPECT_EQ(Rodar(quebra).Document.Pages.size(), 1u) << quebra;
}

// Code 0 equals the initial FCodigoTabela, so section 8 is skipped, but the first date differs
// from 0 and still prints section 9.
TEST_F(AnuidadeHistorico, TableZeroOpensWithoutItsHeader) {
  krwtest::TestTransaction tx;
  Tabela(tx, 0, 1);
  Faixa(tx, 0, 2022, 1, 1);
  Faixa(tx, 0, 2024, 1, 1);
  EXPECT_EQ(Bandas(Rodar("1").Document), (Sequencia{{0, 9}, {0, 10}, {0, 9}, {0, 10}}));
}

// A table without any band row must not bring up even its header.
TEST_F(AnuidadeHistorico, NoBandsPrintNothing) {
  krwtest::TestTransaction tx;
  Tabela(tx, 7, 1);
  EXPECT_TRUE(Bandas(Rodar("0").Document).empty());
}

}  // namespace
