// The company annotations over fixed rows: one heading for continuous lines,
// or a heading on a page of its own per company.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CartasTeste.h"
#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using cartasteste::Secoes;
using Linhas = std::vector<std::string>;

krw::ReportDefinition Definicao(const std::string& empresas) {
  // One annotation per company code given, in that order; "" none.
  std::string sql;
  for (char c : empresas) {
    if (!sql.empty()) sql += " UNION ALL ";
    sql += "SELECT " + std::string(1, c) + " AS CODIGOEMPRESA, 'Empresa' AS NOMEEMPRESA, DATE '2024-01-10' AS DATAANOT,"
           " 1 AS CODIGOANOT, 'Anotação' AS DESCRANOT, 'Obs' AS OBSERV FROM RDB$DATABASE";
  }
  if (sql.empty()) sql = "SELECT 1 AS CODIGOEMPRESA FROM RDB$DATABASE WHERE 1 = 0";
  return cartasteste::ComConsulta(
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolOREmpAnotacao.json"), sql);
}

class EmpAnotacao : public ::testing::Test {
 protected:
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
};

TEST_F(EmpAnotacao, OneHeadingOrAPagePerCompany) {
  const struct {
    const char* empresas;
    const char* quebra;
    Linhas secoes;
  } casos[] = {
      {"112", "1", {"1:1", "1:2", "1:8", "1:8", "2:1", "2:2", "2:8"}},
      {"121", "1", {"1:1", "1:2", "1:8", "2:1", "2:2", "2:8", "3:1", "3:2", "3:8"}},
      {"112", "0", {"1:1", "1:2", "1:8", "1:8", "1:8"}},
      {"", "1", {"1:1"}},  // no rows: the engine's own notice under the page header
  };
  for (const auto& c : casos) {
    const auto r = krwtest::RunReport("krolOREmpAnotacao", Definicao(c.empresas), {{"pQuebraPag", c.quebra}});
    EXPECT_EQ(Secoes(r), c.secoes) << c.empresas << " / " << c.quebra;
  }
}

TEST_F(EmpAnotacao, SampleListsTheAnnotationsOfBothCompanies) {
  const auto r = krwtest::RunReport("krolOREmpAnotacao");
  const auto empresas = cartasteste::Textos(r, 8, "etqEmpresa");
  ASSERT_EQ(empresas.size(), 4u);
  EXPECT_EQ(empresas.front().rfind("1 - ", 0), 0u);
  EXPECT_EQ(empresas.back().rfind("2 - ", 0), 0u);
  EXPECT_EQ(r.Document.Pages.size(), 2u) << "a page per company by default";
}

}  // namespace
