// The collective-vacation letter to the ministry on rows the test writes as
// literals (company, establishment, org-chart unit), so the order and the
// repetitions are exactly the ones under test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemFeriasTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using krwtest::ParamValues;
using listagemferias::Textos;
using Linhas = std::vector<std::string>;

// Rows "empresa, estab, nome do estab, unidade".
krwhost::RunResult Rodar(const std::vector<std::string>& linhas, ParamValues p) {
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORFeriasColetMTE.json");
  // The literal rows replace the definition's first query. UNION ALL keeps repeated rows, which a
  // plain UNION would merge, and the repetitions are what the establishment test depends on.
  std::string sql;
  for (const auto& l : linhas) {
    if (!sql.empty()) sql += " UNION ALL ";
    sql += "SELECT " + l +
           ", CAST('Curitiba' AS VARCHAR(20)) AS NOMEMUNIC, CAST('Empresa' AS VARCHAR(20)) AS NOMEEMPRESA, "
           "CAST('1' AS VARCHAR(20)) AS INSCRFEDERAL FROM RDB$DATABASE";
  }
  // An empty list still needs a valid statement, so one row with the columns the letter reads is
  // selected and then excluded by WHERE 1 = 0.
  if (linhas.empty())
    sql = "SELECT 1 AS CODIGOEMPRESA, 1 AS CODIGOESTAB, CAST('' AS VARCHAR(20)) AS NOMEESTAB, CAST('' AS "
          "VARCHAR(20)) AS DESCRORGAN FROM RDB$DATABASE WHERE 1 = 0";
  def.Queries[0].Sql = sql;
  // The definition's filters are dropped because the literal rows come from no table they could
  // apply to.
  def.Queries[0].Filters.clear();
  // Values in p replace these defaults by name; a name that is not listed here is ignored.
  ParamValues base{{"pCopias", "1"}, {"pSetor", "1"}, {"pDataEmissao", "05/03/2024"}};
  for (auto& [k, v] : p)
    for (auto& [bk, bv] : base)
      if (bk == k) bv = v;
  return krwtest::RunReport("krolORFeriasColetMTE", def, base);
}

// The names go between quotes as they are, so they must hold no apostrophe and fit in 20
// characters.
std::string Linha(int empresa, int estab, const char* nome, const char* unidade) {
  return std::to_string(empresa) + " AS CODIGOEMPRESA, " + std::to_string(estab) + " AS CODIGOESTAB, CAST('" + nome +
         "' AS VARCHAR(20)) AS NOMEESTAB, CAST('" + unidade + "' AS VARCHAR(20)) AS DESCRORGAN";
}

class FeriasColetMTE : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  // Establishment 1 of company 1 comes back after the branch, and company 2 repeats its number and
  // name. By establishment that makes four letters: Matriz, Filial, Matriz, Matriz.
  const std::vector<std::string> linhas{Linha(1, 1, "Matriz", "Vendas"), Linha(1, 1, "Matriz", "Compras"),
                                        Linha(1, 1, "Matriz", "Caixa"),  Linha(1, 2, "Filial", "Vendas"),
                                        Linha(1, 1, "Matriz", "Estoque"), Linha(2, 1, "Matriz", "Vendas")};
};

TEST_F(FeriasColetMTE, OneLetterPerEstablishmentOrUnit) {
  struct Caso {
    const char* setor;
    const char* copias;
    Linhas setores;
  };
  const std::string tx = "empregados da ";
  for (const Caso& c :
       {Caso{"1", "2", {"empresa Matriz", "empresa Matriz", "empresa Filial", "empresa Filial", "empresa Matriz",
                        "empresa Matriz", "empresa Matriz", "empresa Matriz"}},
        Caso{"2", "1", {"Organograma Vendas", "Organograma Compras", "Organograma Caixa", "Organograma Vendas",
                        "Organograma Estoque", "Organograma Vendas"}}}) {
    Linhas setores;
    // Keeps what stands between "empregados da " and " no período", which is the text the run put
    // in pNomeSetor.
    for (const auto& t : Textos(Rodar(linhas, {{"pSetor", c.setor}, {"pCopias", c.copias}}), 8, "etqTexto2"))
      setores.push_back(t.substr(tx.size(), t.find(" no período") - tx.size()));
    EXPECT_EQ(setores, c.setores) << c.setor << " x " << c.copias;
  }
  EXPECT_THROW(Rodar(linhas, {{"pSetor", "1"}, {"pCopias", "0"}}), krwhost::RunInputError);
  // Neither: the text stays as it was (never set in this run: empty).
  EXPECT_EQ(Textos(Rodar(linhas, {{"pSetor", "3"}}), 8, "etqTexto2").at(0).substr(0, 18), "empregados da  no ");
}

TEST_F(FeriasColetMTE, LetterDateInWordsAndEmptySelection) {
  EXPECT_EQ(Textos(Rodar(linhas, {}), 8, "etqLocal").at(0), "Curitiba, 5 de março de 2024.");
  // Without rows only the copies are read.
  EXPECT_TRUE(Textos(Rodar({}, {{"pSetor", "x"}, {"pDataEmissao", ""}}), 8, "etqLocal").empty());
  // The copies are converted before the row loop, so a bad number fails even without rows; the
  // issue date is converted per row, so an empty one fails only when there are rows.
  EXPECT_ANY_THROW(Rodar({}, {{"pCopias", "x"}}));
  EXPECT_ANY_THROW(Rodar(linhas, {{"pDataEmissao", ""}}));
}

}  // namespace
