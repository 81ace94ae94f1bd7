// The employees-by-union listing with counts through the host path, on main
// queries of literal rows (company 1's org chart of the sample), and the
// definition's own query on the sample.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ListagemFuncTeste.h"
#include "TestDatabase.h"

namespace {

using listagemfunc::Texto;
using listagemteste::PorPagina;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

// Reads the JSON again on each call and returns its own copy, so a test can rewrite the query
// without affecting the others.
krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORFuncionario004.json");
}

// One row of the main query. Tests fill it by position, so the member order matters: {"1", 3, "C",
// 2} sets estab to 2 and leaves classif, sind and adm at their defaults.
struct TLinha {
  std::string empresa;  // an SQL expression: a number, or a text to make the run fail
  int contrato;
  std::string nome;
  int estab = 1;
  std::string classif = "01.01";
  int sind = 1;
  std::string adm = "2020-01-01";
};

// Keeps the definition but swaps its first query for the given rows, so the grouping is tested on
// exact data while the parameters still go through the host path.
krwhost::RunResult Rodar(const std::vector<TLinha>& linhas, const krwtest::ParamValues& p,
                         bool cancelar = false) {
  auto def = Definicao();
  std::vector<std::vector<std::string>> celulas;
  // Cells must follow the column order named below. The company goes in unquoted, as an SQL
  // expression; when it is itself a quoted text, the name uses "X" instead, which keeps its quotes
  // out of the name literal.
  for (const auto& l : linhas)
    celulas.push_back({l.empresa, Texto("Empresa " + (l.empresa[0] == '\'' ? std::string("X") : l.empresa)),
                       std::to_string(l.contrato), Texto(l.nome), std::to_string(l.estab),
                       Texto("Estab " + std::to_string(l.estab)), Texto(l.classif),
                       Texto("Unidade " + l.classif), std::to_string(l.sind),
                       Texto("Sind " + std::to_string(l.sind)), listagemfunc::Data(l.adm)});
  def.Queries[0].Sql =
      listagemfunc::Linhas({"CODIGOEMPRESA", "NOMEEMPRESA", "CODIGOFUNCCONTR", "NOMEFUNC", "CODIGOESTAB",
                            "NOMEESTAB", "CLASSIFORGAN", "DESCRORGAN", "CODIGOSIND", "NOMESIND", "DATAADM"},
                           celulas);
  // The filters were written for the query just replaced, so they go with it.
  def.Queries[0].Filters.clear();
  return listagemfunc::Rodar("krolORFuncionario004", def, p, cancelar);
}

// Section number and text of every line of sections 8 (contract), 9 and 10.
std::vector<std::pair<int, std::string>> Linhas810(const krwhost::RunResult& r) {
  // Pages, sections and objects are walked in document order, so captions, contracts and counts
  // stay interleaved as printed, which a list per section would not show.
  std::vector<std::pair<int, std::string>> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      for (const auto& o : s.Objects)
        if ((s.Number == 8 && o.Name == "etqContrato") || (s.Number == 9 && o.Name == "etqR0") ||
            (s.Number == 10 && o.Name == "etqQtd"))
          out.push_back({s.Number, o.Text});
  return out;
}

class Funcionario004 : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(Funcionario004, EstablishmentGroupsRepeatTheirCaptionBeforeTheCount) {
  auto r = Rodar({{"1", 1, "A"}, {"1", 2, "B"}, {"1", 3, "C", 2}}, {{"pQuebra", "2"}});
  ASSERT_TRUE(r.Messages.empty());
  // Contracts 1 and 2 share establishment 1 and contract 3 is in 2, so the counts are 2 and 1, and
  // 3 for the company. The company's caption shows up in section 9 only at its close, so the list
  // starts with an establishment.
  const std::vector<std::pair<int, std::string>> esperado = {
      {9, "   Filial: 1 - Estab 1"},
      {8, "1"},
      {8, "2"},
      {9, "   Filial: 1 - Estab 1"},
      {10, "   Quantidade de Funcionários: 2"},
      {9, "   Filial: 2 - Estab 2"},
      {8, "3"},
      {9, "   Filial: 2 - Estab 2"},
      {10, "   Quantidade de Funcionários: 1"},
      {9, "Empresa: 1 - Empresa 1"},
      {10, "Quantidade de Funcionários: 3"},
  };
  EXPECT_EQ(Linhas810(r), esperado);
}

TEST_F(Funcionario004, LevelsOfTheGroupingOptions) {
  const std::vector<TLinha> linhas = {{"1", 1, "A", 1, "01.01", 2}};
  struct Caso {
    const char* opcao;
    Linhas cabecalhos;
  };
  // The unit names come from the sample's org chart, not from the row, whose own description would
  // read "Unidade 01.01". With pNivelOrg 2, classification 01.01 gives two levels, 01 and 01.01.
  const Caso casos[] = {
      {"6",
       {"   Filial: 1 - Estab 1", "      Organograma[1]: 01 - Administração",
        "         Organograma[2]: 01.01 - Financeiro", "            Sindicato: 2 - Sind 2"}},
      {"5", {"   Filial: 1 - Estab 1", "      Sindicato: 2 - Sind 2"}},
      {"4", {"   Sindicato: 2 - Sind 2"}},
  };
  for (const auto& c : casos) {
    auto r = Rodar(linhas, {{"pQuebra", c.opcao}, {"pNivelOrg", "2"}});
    // Section 9 also holds the closing captions, so only the leading ones are compared, after the
    // size check that keeps the iterator range valid. The extra count expected below is the
    // company's: option 6 gives 4 + 1 = 5.
    const Linhas r0 = Textos(r, 9, "etqR0");
    ASSERT_GE(r0.size(), c.cabecalhos.size()) << c.opcao;
    EXPECT_EQ(Linhas(r0.begin(), r0.begin() + static_cast<long>(c.cabecalhos.size())), c.cabecalhos)
        << c.opcao;
    // Every level closes with its caption and count: one line a level.
    EXPECT_EQ(Textos(r, 10, "etqQtd").size(), c.cabecalhos.size() + 1) << c.opcao;
  }
}

// Page level 3 exceeds grouping 1, which has only the company. Contracts 1 and 2 therefore share a
// page despite their different establishments, and only company 2 starts another.
TEST_F(Funcionario004, PageLevelIsLimitedToTheGrouping) {
  auto r =
      Rodar({{"1", 1, "A"}, {"1", 2, "B", 2}, {"2", 3, "C"}}, {{"pQuebra", "1"}, {"pQuebraPagina", "3"}});
  const auto paginas = PorPagina(r, 8, "etqContrato");
  ASSERT_EQ(paginas.size(), 2u);
  EXPECT_EQ(paginas[0].second, (Linhas{"1", "2"}));
  EXPECT_EQ(paginas[1].second, (Linhas{"3"}));
  EXPECT_EQ(paginas[1].first, 1);
}

TEST_F(Funcionario004, NameOrderIgnoresAccentsAndCaseAndDateOrderTheAdmission) {
  const std::vector<TLinha> linhas = {{"1", 1, "Ávila", 1, "01.01", 1, "2021-05-01"},
                                      {"1", 2, "avila", 1, "01.01", 1, "2019-05-01"},
                                      {"1", 3, "Abel", 1, "01.01", 1, "2020-05-01"}};
  // "Ávila" and "avila" tie once accents and case are ignored, and contract 1 comes before 2; a
  // plain byte comparison would give 3, 2, 1.
  EXPECT_EQ(Textos(Rodar(linhas, {{"poStep_1", "2"}}), 8, "etqContrato"), (Linhas{"3", "1", "2"}));
  EXPECT_EQ(Textos(Rodar(linhas, {{"poStep_1", "3"}}), 8, "etqContrato"), (Linhas{"2", "3", "1"}));
}

TEST_F(Funcionario004, FailureGoesToTheMessagesBehindTheStepMarkAndCancelPrintsNoCounts) {
  // A company code that is no number fails the org-chart lookup, after the
  // sort columns are listed.
  auto falha = Rodar({{"'X1'", 1, "A"}}, {{"pQuebra", "3"}, {"pNivelOrg", "1"}});
  ASSERT_EQ(falha.Messages.size(), 1u);
  EXPECT_EQ(falha.Messages[0].Text.substr(0, 1), "3") << falha.Messages[0].Text;
  // More than the mark alone must be there, so the error text has to follow the "3".
  EXPECT_GT(falha.Messages[0].Text.size(), 1u);

  // The second row changes establishment, which would normally close the first group with its
  // count; a cancelled run stops after contract 1 and prints neither that count nor the company's.
  auto cancelado = Rodar({{"1", 1, "A"}, {"1", 2, "B", 2}}, {{"pQuebra", "2"}}, true);
  EXPECT_EQ(Textos(cancelado, 8, "etqContrato"), (Linhas{"1"}));
  EXPECT_TRUE(Textos(cancelado, 10, "etqQtd").empty());
}

TEST_F(Funcionario004, SampleGroupsByEstablishmentAndUnion) {
  // Calls the shared runner directly, so the definition keeps its own query and filters, and no
  // parameter is overridden.
  auto r = listagemfunc::Rodar("krolORFuncionario004", Definicao(), {});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_FALSE(Textos(r, 8, "etqContrato").empty());
  const Linhas r0 = Textos(r, 9, "etqR0");
  ASSERT_FALSE(r0.empty());
  EXPECT_EQ(r0.front().substr(0, 11), "   Filial: ");
}

}  // namespace
