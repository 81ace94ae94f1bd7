// The birthday listing through the host path: the period shown, the orders
// and the sections after the totals on main queries of literal rows (company
// 1's org chart of the sample), and the definition's own query on the
// sample.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListagemFuncTeste.h"
#include "TestDatabase.h"

namespace {

using listagemfunc::Texto;
using listagemteste::Secoes;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORFuncAniversario.json");
}

// A birthday row; ComLinhas fixes company 1 and establishment 1 for all of them. The default
// classif has two parts, which gives the org chart two depths to print.
struct TLinha {
  int contrato;
  std::string nome;
  int dia, mes;
  std::string classif = "01.01";
};

// The cells must keep the order of the column names below. DATANASC is a NULL cast to DATE, so the
// column exists with its type but holds no value.
krw::ReportDefinition ComLinhas(const std::vector<TLinha>& linhas) {
  auto def = Definicao();
  std::vector<std::vector<std::string>> celulas;
  for (const auto& l : linhas)
    celulas.push_back({"1", Texto("Empresa 1"), std::to_string(l.contrato), "1", Texto("Estab 1"),
                       Texto(l.classif), Texto("ignorada"), Texto(l.nome), std::to_string(l.dia),
                       std::to_string(l.mes), "CAST(NULL AS DATE)"});
  def.Queries[0].Sql =
      listagemfunc::Linhas({"CODIGOEMPRESA", "NOMEEMPRESA", "CODIGOFUNCCONTR", "CODIGOESTAB", "NOMEESTAB",
                            "CLASSIFORGAN", "DESCRORGAN", "NOMEFUNC", "DIA", "MES", "DATANASC"},
                           celulas);
  def.Queries[0].Filters.clear();
  return def;
}

krwhost::RunResult Rodar(const std::vector<TLinha>& linhas, krwtest::ParamValues p) {
  return listagemfunc::Rodar("krolORFuncAniversario", ComLinhas(linhas), p);
}

class Aniversario : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

// ImprimirInterno keeps the first six characters of each date, "15/12/", and appends the issue
// year, so 15/12/2025 is shown as 15/12/2026, later than the end of the period. With company 99 it
// returns before that step, and a title, if one is printed, keeps the years as given.
TEST_F(Aniversario, PeriodTakesTheIssueYearOnBothEndsOnlyWhenThereAreRows) {
  const krwtest::ParamValues periodo = {
      {"pDataInicial", "15/12/2025"}, {"pDataFinal", "15/01/2026"}, {"pDataEmissao", "10/01/2026"}};
  auto r = Rodar({{1, "Ana", 20, 12}}, periodo);
  EXPECT_EQ(Textos(r, 1, "etqTitulo"), (Linhas{"Aniversariantes de 15/12/2026 a 15/01/2026"}));

  auto vazio = listagemfunc::Rodar("krolORFuncAniversario", Definicao(),
                                   {{"pCodigoEmpresa", "99"}, periodo[0], periodo[1], periodo[2]});
  EXPECT_TRUE(Textos(vazio, 8, "etqContrato").empty());
  for (const auto& t : Textos(vazio, 1, "etqTitulo"))
    EXPECT_EQ(t, "Aniversariantes de 15/12/2025 a 15/01/2026");
}

// Order 1 compares ABEL, AVILA, AVILA, BRUNO, and the tie stays 1 before 2. Order 2 compares the
// month before the day: 01/01, 03/01, 20/12, 31/12 give 3, 2, 1, 4. Order 0 gives the rows as
// supplied.
TEST_F(Aniversario, OrdersByMonthAndDayOrByNameWithoutAccents) {
  const std::vector<TLinha> linhas = {
      {1, "Ávila", 20, 12}, {2, "avila", 3, 1}, {3, "Bruno", 1, 1}, {4, "Abel", 31, 12}};
  struct Caso {
    const char* ordem;
    Linhas contratos;
  };
  for (const Caso& c :
       {Caso{"0", {"1", "2", "3", "4"}}, Caso{"1", {"4", "1", "2", "3"}}, Caso{"2", {"3", "2", "1", "4"}}})
    EXPECT_EQ(Textos(Rodar(linhas, {{"oStep_1", c.ordem}}), 8, "etqContrato"), c.contratos) << c.ordem;
}

TEST_F(Aniversario, SectionsAfterEachLevelsTotal) {
  // Levels 3 company, 4 establishment, 5 and 6 the unit depths: 10 after 3
  // and 4, 11 after 4 and 5, 10 before 11.
  auto r = Rodar({{1, "Ana", 1, 1}}, {{"pQuebra", "3"}, {"pNivelOrg", "2"}});
  // Three headers, the employee in section 8, then the totals from the inside out: 9 for depth 2;
  // 9, 11 for depth 1; 9, 10, 11 for the establishment; 9, 10 for the company.
  EXPECT_EQ(Secoes(r), (std::vector<int>{9, 9, 9, 8, 9, 9, 11, 9, 10, 11, 9, 10}));
  EXPECT_EQ(Textos(r, 9, "etqGrupo").back(), " Total Empresa: 1 - Empresa 1");
}

// The default period runs from January to March, so a printed month must be 1, 2 or 3.
TEST_F(Aniversario, SampleListsTheBirthdaysOfThePeriod) {
  auto r = listagemfunc::Rodar("krolORFuncAniversario", Definicao(), {{"oStep_1", "2"}});
  ASSERT_TRUE(r.Messages.empty());
  const Linhas meses = Textos(r, 8, "etqMes");
  ASSERT_FALSE(meses.empty());
  for (const auto& m : meses) EXPECT_TRUE(m == "1" || m == "2" || m == "3") << m;
  EXPECT_EQ(Textos(r, 1, "etqTitulo").front(), "Aniversariantes de 01/01/2024 a 31/03/2024");
}

}  // namespace
