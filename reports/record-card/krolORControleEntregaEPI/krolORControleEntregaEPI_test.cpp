// The protective-equipment delivery form on the test database: one page per
// employee and copy, each a heading and the delivery lines that fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using Textos = std::vector<std::string>;

class ControleEntregaEPI : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }
  static void Dados(krwtest::TestTransaction& tx) {
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Um"}});
    for (int c : {1, 2}) {
      const std::string nome = c == 1 ? "Ana" : "Beto";
      tx.Insert("FUNCIONARIO", {{"CODIGOFUNC", c}, {"NOMEFUNC", nome}});
      tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1},
                                 {"CODIGOFUNCCONTR", c},
                                 {"CODIGOFUNC", c},
                                 {"NOMEFUNC", nome},
                                 {"DATAADM", rtl::EncodeDate(2020, 1, 1)}});
    }
  }
  static krwhost::RunResult Rodar(const std::string& copias) {
    return krwtest::RunReport("krolORControleEntregaEPI", std::string(),
                              {{"pCodigoEmpresa", ""}, {"pNumeroCopias", copias}});
  }
};

TEST_F(ControleEntregaEPI, OnePagePerEmployeeAndCopy) {
  krwtest::TestTransaction tx;
  Dados(tx);
  const struct {
    const char* copias;
    Textos paginas;  // the employee of each page
  } casos[] = {{"1", {"Ana", "Beto"}},
               {"2", {"Ana", "Ana", "Beto", "Beto"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.copias);
    auto r = Rodar(c.copias);
    ASSERT_EQ(r.Document.Pages.size(), c.paginas.size());
    for (size_t p = 0; p < r.Document.Pages.size(); ++p) {
      const auto& secoes = r.Document.Pages[p].Sections;
      // The heading first, then only delivery lines, as many as the page
      // holds below it (66 lines: 14 of heading, 2 a line).
      ASSERT_FALSE(secoes.empty());
      EXPECT_EQ(secoes[0].Number, 8);
      EXPECT_NE(secoes[0].Objects[2].Text.find(c.paginas[p]), std::string::npos);
      size_t linhas = 0;
      for (size_t i = 1; i < secoes.size(); ++i) linhas += secoes[i].Number == 9 ? 1 : 100;
      EXPECT_EQ(linhas, 26u);
    }
  }
  for (const char* copias : {"0", "-3"}) EXPECT_THROW(Rodar(copias), krwhost::RunInputError) << copias;
}

TEST_F(ControleEntregaEPI, NoEmployeePrintsNothing) {
  krwtest::TestTransaction tx;
  tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Um"}});
  auto r = Rodar("2");
  EXPECT_TRUE(krwtest::TextosDoObjeto(r.Document, 8, "etqTitulo").empty());
}

}  // namespace
