// The employees by apportionment listing through the host path, on main
// queries of literal rows (the sample's companies 1 and 2 give the names),
// and the definition's own query on the sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ListagemFuncTeste.h"
#include "TestDatabase.h"

namespace {

using listagemfunc::Texto;
using listagemteste::PorPagina;
using listagemteste::Secoes;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORFuncLocado.json");
}

struct TLinha {
  int empresa, estab, contrato;
  int outEmp = 0;  // 0: none
  int centro = 0;  // 0: none
  std::string nome = "Nome";
};

// Keeps the definition's sections and parameters but replaces the main query by literal rows. A
// unit or centre of 0 becomes a NULL cast to its column's type, and the centre is BIGINT in both
// cases because the report turns large integers, null ones included, into 20-digit sort cells.
krw::ReportDefinition ComLinhas(const std::vector<TLinha>& linhas) {
  auto def = Definicao();
  std::vector<std::vector<std::string>> celulas;
  for (const auto& l : linhas)
    celulas.push_back({std::to_string(l.empresa), "202404", std::to_string(l.estab),
                       Texto("Estab " + std::to_string(l.estab)), std::to_string(l.contrato), Texto(l.nome),
                       Texto("01"), l.outEmp ? std::to_string(l.outEmp) : "CAST(NULL AS INTEGER)",
                       l.outEmp ? Texto("Outra") : "CAST(NULL AS VARCHAR(60))",
                       l.centro ? "CAST(" + std::to_string(l.centro) + " AS BIGINT)" : "CAST(NULL AS BIGINT)",
                       l.centro ? Texto("Centro " + std::to_string(l.centro)) : "CAST(NULL AS VARCHAR(60))"});
  // The names must stand in the order of the cells pushed above.
  def.Queries[0].Sql = listagemfunc::Linhas(
      {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOESTAB", "NOMEESTAB", "CODIGOFUNCCONTR", "NOMEFUNC",
       "CLASSIFORGAN", "CODIGOOUTEMP", "NOMEOUTEMP", "CODIGOCENTROCUSTO", "DESCRCENTROCUSTO"},
      celulas);
  def.Queries[0].Filters.clear();
  return def;
}

krwhost::RunResult Rodar(const std::vector<TLinha>& linhas, const krwtest::ParamValues& p,
                         bool cancelar = false) {
  return listagemfunc::Rodar("krolORFuncLocado", ComLinhas(linhas), p, cancelar);
}

class FuncLocado : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(FuncLocado, TargetKeysTotalsInnermostFirstThenSectionTenAndOpenings) {
  // Contract 3 has centres 5 and 30, with contract 2 on centre 12 between them. Rows sort by
  // centre before other company, so the two rows of contract 3 are not adjacent, and its single
  // count in the branch depends on the set of contracts already seen.
  auto r = Rodar({{1, 1, 1}, {1, 1, 2, 3, 12}, {1, 1, 3, 0, 5}, {1, 1, 3, 0, 30}, {1, 2, 4, 3}},
                 {{"pQuebraPagina", "0"}});
  ASSERT_TRUE(r.Messages.empty());
  // The employee with two cost centres prints once under each and counts
  // once in its branch and company.
  EXPECT_EQ(Textos(r, 8, "etqContrato"), (Linhas{"1", "3", "2", "3", "4"}));
  EXPECT_EQ(
      Textos(r, 9, "etqR0"),
      (Linhas{"   Filial: 0001 Estab 1", "      Rateio: Sem Rateio",
              "      Total do Rateio: Sem Rateio - Total de Funcionários: 1",
              "      Rateio: 0000000005 Centro 5",
              "      Total do Rateio: 0000000005 Centro 5 - Total de Funcionários: 1",
              "      Rateio: 0003 Outra      0000000012 Centro 12",
              "      Total do Rateio: 0003 Outra      0000000012 Centro 12 - Total de Funcionários: 1",
              "      Rateio: 0000000030 Centro 30",
              "      Total do Rateio: 0000000030 Centro 30 - Total de Funcionários: 1",
              "   Total da Filial: 0001 Estab 1 - Total de Funcionários: 3", "   Filial: 0002 Estab 2",
              "      Rateio: 0003 Outra", "      Total do Rateio: 0003 Outra - Total de Funcionários: 1",
              "   Total da Filial: 0002 Estab 2 - Total de Funcionários: 1",
              "Total da Empresa: Comercial Araucária Ltda - Total de Funcionários: 4"}));
  // After the establishment's totals: section 10, then both openings.
  const auto s = Secoes(r);
  // Totals of the target and the branch, section 10, openings of the branch and the target, then
  // the first row: the run expected at the change from branch 1 to branch 2.
  const std::vector<int> troca{9, 9, 10, 9, 9, 8};
  EXPECT_NE(std::search(s.begin(), s.end(), troca.begin(), troca.end()), s.end());
}

TEST_F(FuncLocado, EstablishmentPagesKeepTheNumberingCompanyPagesRestartIt) {
  // pQuebraPagina 2 gives a page level of 2 + 2 = 4, so both the branch (level 4) and the company
  // (level 3) end a page.
  auto r = Rodar({{1, 1, 1}, {1, 2, 2}, {2, 1, 3}}, {{"pQuebraPagina", "2"}});
  const auto paginas = PorPagina(r, 8, "etqContrato");
  ASSERT_EQ(paginas.size(), 3u);
  EXPECT_EQ(paginas[0].second, (Linhas{"1"}));
  EXPECT_EQ(paginas[1].first, 2);
  EXPECT_EQ(paginas[1].second, (Linhas{"2"}));
  // Company 2 starts again at page 1, while branch 2 of company 1 went on to page 2.
  EXPECT_EQ(paginas[2].first, 1);
}

TEST_F(FuncLocado, FailureGoesToTheMessagesBehindTheStepMarkAndCancelPrintsNoTotals) {
  auto def = ComLinhas({{1, 1, 1}});
  auto& sql = def.Queries[0].Sql;
  // 13 is the length of "AS NOMEOUTEMP". With the column renamed, the report's FieldByName for it
  // fails while the step mark is still 1.
  sql.replace(sql.find("AS NOMEOUTEMP"), 13, "AS OUTRO");
  auto falha = listagemfunc::Rodar("krolORFuncLocado", def, {});
  ASSERT_EQ(falha.Messages.size(), 1u);
  EXPECT_EQ(falha.Messages[0].Text.substr(0, 3), "1: ") << falha.Messages[0].Text;

  auto cancelado = Rodar({{1, 1, 1}, {1, 1, 2}}, {}, true);
  // Openings of the branch and the target, then one row. The cancel returns before the closing
  // loop, so no total follows.
  EXPECT_EQ(Secoes(cancelado), (std::vector<int>{9, 9, 8}));
}

// An employee on an other company alone and on that company with a cost
// centre prints once in each group, whatever the order the rows come in.
TEST_F(FuncLocado, EachUnitOfAnEmployeeInItsOwnGroup) {
  // The row with a centre is given first, but a null centre sorts as zeros and puts the other row
  // ahead. The two agree in every other sort cell, so the report must go back to each by its
  // position in the query.
  auto r = Rodar({{1, 1, 7, 920, 10}, {1, 1, 7, 920, 0}}, {});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Textos(r, 9, "etqR0"),
            (Linhas{"   Filial: 0001 Estab 1", "      Rateio: 0920 Outra",
                    "      Total do Rateio: 0920 Outra - Total de Funcionários: 1",
                    "      Rateio: 0920 Outra      0000000010 Centro 10",
                    "      Total do Rateio: 0920 Outra      0000000010 Centro 10 - Total de Funcionários: 1",
                    "   Total da Filial: 0001 Estab 1 - Total de Funcionários: 1",
                    "Total da Empresa: Comercial Araucária Ltda - Total de Funcionários: 1"}));
}

// Runs the definition's own query unchanged, so the checks ask for the presence of a group without
// a target and of groups for other company 920, not for exact rows.
TEST_F(FuncLocado, SampleGroupsThePeriodsShares) {
  auto r = listagemfunc::Rodar("krolORFuncLocado", Definicao(), {});
  ASSERT_TRUE(r.Messages.empty());
  const Linhas r0 = Textos(r, 9, "etqR0");
  EXPECT_NE(std::find(r0.begin(), r0.end(), "      Rateio: Sem Rateio"), r0.end());
  EXPECT_GT(std::count_if(r0.begin(), r0.end(),
                          [](const std::string& s) { return s.find("Rateio: 0920") != s.npos; }),
            0);
}

}  // namespace
