// The signature sheet over fixed rows: headings per company, the closing
// between companies and after the last one.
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
  // One row per company code given, in that order.
  std::string sql;
  int contrato = 0;
  for (char c : empresas) {
    if (!sql.empty()) sql += " UNION ALL ";
    sql += "SELECT " + std::string(1, c) + " AS CODIGOEMPRESA, 'Empresa " + std::string(1, c) + "' AS NOMEEMPRESA, " +
           std::to_string(++contrato) + " AS CODIGOFUNCCONTR, 'Empregado' AS NOMEFUNC FROM RDB$DATABASE";
  }
  return cartasteste::ComConsulta(
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORFuncAssinatura.json"), sql);
}

class FuncAssinatura : public ::testing::Test {
 protected:
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
};

TEST_F(FuncAssinatura, HeadingsAndClosingsPerCompany) {
  struct Caso {
    const char* empresas;
    Linhas secoes;
  };
  for (const Caso& c : {
           // Two companies: the closing and page end between them, and the
           // last company closed too.
           Caso{"112", {"1:9", "1:10", "1:8", "1:8", "1:11", "2:9", "2:10", "2:8", "2:11"}},
           // Company-0 rows before the others get no heading and no closing.
           Caso{"01", {"1:8", "1:9", "1:10", "1:8", "1:11"}},
           // A company resuming after another gets a second heading.
           Caso{"121", {"1:9", "1:10", "1:8", "1:11", "2:9", "2:10", "2:8", "2:11", "3:9", "3:10", "3:8", "3:11"}},
           Caso{"00", {"1:8", "1:8"}},
       }) {
    EXPECT_EQ(Secoes(krwtest::RunReport("krolORFuncAssinatura", Definicao(c.empresas))), c.secoes) << c.empresas;
  }
}

// The two companies and the household employer with its domestic worker.
TEST_F(FuncAssinatura, SampleListsEveryEmployer) {
  const auto r = krwtest::RunReport("krolORFuncAssinatura");
  const auto empresas = cartasteste::Textos(r, 9, "etqEmpresa");
  ASSERT_EQ(empresas.size(), 3u);
  EXPECT_EQ(empresas[0].rfind("Empresa: 1 - ", 0), 0u);
  EXPECT_EQ(empresas[1].rfind("Empresa: 2 - ", 0), 0u);
  EXPECT_EQ(empresas[2].rfind("Empresa: 3 - ", 0), 0u);
  EXPECT_EQ(cartasteste::Textos(r, 11, "etqEncerramento").size(), 3u);
}

}  // namespace
