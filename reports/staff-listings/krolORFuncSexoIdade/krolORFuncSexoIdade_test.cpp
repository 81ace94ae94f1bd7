// The employees by sex and age listing through the host path, on main
// queries of literal rows, and the definition's own query on the sample.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ListagemFuncTeste.h"
#include "TestDatabase.h"

namespace {

using listagemfunc::Data;
using listagemfunc::Texto;
using listagemteste::PorPagina;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

// Reads the definition again on each call, so Rodar can replace its SQL without affecting another
// test.
krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORFuncSexoIdade.json");
}

// The birth date is ISO text, yyyy-mm-dd. The last two members have defaults, so most rows give
// just company, contract, sex and birth date.
struct TLinha {
  int empresa, contrato, sexo;
  std::string nasc;
  int estab = 1;
  std::string nome = "Nome";
};

krwhost::RunResult Rodar(const std::vector<TLinha>& linhas, const krwtest::ParamValues& p,
                         bool cancelar = false) {
  auto def = Definicao();
  std::vector<std::vector<std::string>> celulas;
  // The cells follow the order of the column names given to Linhas below, so a new column goes in
  // the same place in both. Unit, admission date and booklet data are the same for every row.
  for (const auto& l : linhas)
    celulas.push_back({std::to_string(l.empresa), Texto("Empresa " + std::to_string(l.empresa)),
                       std::to_string(l.estab), Texto("Estab " + std::to_string(l.estab)), Texto("01.01"),
                       Texto("Financeiro"), std::to_string(l.contrato), Texto(l.nome), Data(l.nasc),
                       Data("2020-01-01"), std::to_string(l.sexo), Texto("00104"), Texto("1234567"),
                       Texto("PR")});
  def.Queries[0].Sql =
      listagemfunc::Linhas({"CODIGOEMPRESA", "NOMEEMPRESA", "CODIGOESTAB", "NOMEESTAB", "CLASSIFORGAN",
                            "DESCRORGAN", "CODIGOFUNCCONTR", "NOMEFUNC", "DATANASC", "DATAADM", "SEXO",
                            "SERIECTPS", "NUMEROCTPS", "SIGLAESTADOCTPS"},
                           celulas);
  // The definition's filters belong to its own SQL; without them the parameters cannot drop a
  // literal row.
  def.Queries[0].Filters.clear();
  return listagemfunc::Rodar("krolORFuncSexoIdade", def, p, cancelar);
}

// Every printed line of sections 8 to 11: section, then the contract or the
// heading and its count.
std::vector<std::string> Sequencia(const krwhost::RunResult& r) {
  // Section 1 is left out. A section with none of the three objects gives its bare number, such as
  // "11", so rules and blank lines still count in the expected order.
  std::vector<std::string> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) {
      if (s.Number == 1) continue;
      std::string linha = std::to_string(s.Number);
      for (const auto& o : s.Objects)
        if (o.Name == "etqContrato" || o.Name == "etqCabecalho" || o.Name == "etqQtd") linha += "|" + o.Text;
      out.push_back(linha);
    }
  return out;
}

// The database is opened even for literal rows, because they too reach the listing as a query.
class SexoIdade : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(SexoIdade, MenBeforeWomenAdultsBeforeMinorsWithSubtotals) {
  // 2006-01-31 is exactly 18 on the issue date: an adult.
  auto r = Rodar(
      {{1, 1, 2, "2000-01-01"}, {1, 2, 1, "2006-01-31"}, {1, 3, 1, "2006-02-01"}, {1, 4, 2, "2010-05-05"}},
      {{"pQuebra", "1"}, {"pDataEmissao", "31/01/2024"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Sequencia(r), (Linhas{"9|       Homens |",
                                  "9|           Homens Maiores de 18 anos|",
                                  "8|2",
                                  "9|      Total de Homens Maiores de 18 anos|01",
                                  "9|           Homens Menores de 18 anos|",
                                  "8|3",
                                  "9|      Total de Homens Menores de 18 anos|01",
                                  "9|    Total de Homens |02",
                                  "11",
                                  "9|       Mulheres |",
                                  "9|           Mulheres Maiores de 18 anos|",
                                  "8|1",
                                  "9|      Total de Mulheres Maiores de 18 anos|01",
                                  "9|           Mulheres Menores de 18 anos|",
                                  "8|4",
                                  "9|      Total de Mulheres Menores de 18 anos|01",
                                  "9|    Total de Mulheres |02",
                                  "11",
                                  "10",
                                  "9|Empresa: 1 - Empresa 1|04"}));
  // Ages follow the printed order of contracts 2, 3, 1 and 4: born in 2006, 2006, 2000 and 2010,
  // measured on 31/01/2024.
  EXPECT_EQ(Textos(r, 8, "etqIdade"), (Linhas{"18", "17", "24", "13"}));
  EXPECT_EQ(Textos(r, 8, "etqSerie")[0], "00104 PR");
}

TEST_F(SexoIdade, AgeGroupsOfTheIssueDateAndOfAnOtherSex) {
  struct Caso {
    const char* emissao;
    int sexo;
    const char* grupo;
  };
  // The birth date is 31/01/2006 in every case, so only the issue date and the sex decide the
  // group: 18 on the day itself, 17 the day before. Sex 0 must land in the women's group.
  const Caso casos[] = {
      {"31/01/2024", 1, "           Homens Maiores de 18 anos"},
      {"30/01/2024", 1, "           Homens Menores de 18 anos"},
      // An empty issue date measures at the date system's day zero.
      {"", 2, "           Mulheres Menores de 18 anos"},
      {"31/01/2024", 0, "           Mulheres Maiores de 18 anos"},
  };
  for (const auto& c : casos) {
    auto r = Rodar({{1, 1, c.sexo, "2006-01-31"}}, {{"pQuebra", "1"}, {"pDataEmissao", c.emissao}});
    const Linhas cab = Textos(r, 9, "etqCabecalho");
    // Stops the test here when headings are missing, since the next lines read the first two by
    // index.
    ASSERT_GE(cab.size(), 2u) << c.emissao;
    EXPECT_EQ(cab[0], c.sexo == 1 ? "       Homens " : "       Mulheres ") << c.emissao;
    EXPECT_EQ(cab[1], c.grupo) << c.emissao << " " << c.sexo;
  }
}

TEST_F(SexoIdade, GroupChangesReopenSexAndTypeAndEndThePage) {
  // pQuebra 2 groups by company and establishment, while pQuebraPagina 1 ends the page at a
  // company change only. The three employees are all adult men, so neither sex nor age group
  // changes by itself.
  auto r = Rodar({{1, 1, 1, "1980-01-01"}, {1, 2, 1, "1980-01-01", 2}, {2, 3, 1, "1980-01-01"}},
                 {{"pQuebra", "2"}, {"pQuebraPagina", "1"}, {"pDataEmissao", "31/01/2024"}});
  const Linhas cab = Textos(r, 9, "etqCabecalho");
  // Each establishment opens with its heading and the sex and type again.
  int homens = 0;
  for (const auto& c : cab) homens += c == "       Homens ";
  // One heading for each of the three groups: company 1 with establishments 1 and 2, and company
  // 2. Without reopening at a group change there would be just one.
  EXPECT_EQ(homens, 3);
  const auto paginas = PorPagina(r, 8, "etqContrato");
  ASSERT_EQ(paginas.size(), 2u);
  // Contracts 1 and 2 share a page although their establishments differ; the page after the
  // company change is numbered 1 again.
  EXPECT_EQ(paginas[0].second, (Linhas{"1", "2"}));
  EXPECT_EQ(paginas[1].first, 1);
}

TEST_F(SexoIdade, EmptyQueryAndCancelPrintNothingPending) {
  // Company 99 is expected to select no row, and an empty work table ends the listing before its
  // first section.
  auto vazio = listagemfunc::Rodar("krolORFuncSexoIdade", Definicao(), {{"pCodigoEmpresa", "99"}});
  EXPECT_TRUE(Textos(vazio, 8, "etqContrato").empty());
  EXPECT_TRUE(Textos(vazio, 9, "etqCabecalho").empty());

  // Both employees belong to one company but differ in sex, so the men's totals fall due right
  // after contract 1, before progress is reported. The company total comes after that point and
  // must be absent.
  auto cancelado = Rodar({{1, 1, 1, "1980-01-01"}, {1, 2, 2, "1980-01-01"}}, {{"pQuebra", "1"}}, true);
  EXPECT_EQ(Textos(cancelado, 8, "etqContrato"), (Linhas{"1"}));
  // The totals due before the cancel was seen print; no level total does.
  for (const auto& c : Textos(cancelado, 9, "etqCabecalho"))
    EXPECT_EQ(c.find("Empresa"), std::string::npos) << c;
}

TEST_F(SexoIdade, SampleGroupsEveryActiveEmployee) {
  auto r = listagemfunc::Rodar("krolORFuncSexoIdade", Definicao(), {});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_FALSE(Textos(r, 8, "etqContrato").empty());
  // With the definition's own defaults the first heading is the establishment's, level 4: three
  // blanks of indent and the eight characters of "Filial: " make the 11 compared.
  EXPECT_EQ(Textos(r, 9, "etqCabecalho").front().substr(0, 11), "   Filial: ");
}

}  // namespace
