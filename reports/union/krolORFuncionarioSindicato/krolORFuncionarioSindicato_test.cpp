// The employees-by-union listing through the host path on the sample
// database (company 1: contracts 2, 3 in establishment 1, contract 1 in
// establishment 2, all in union 1).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using krwtest::ParamValues;
using listagemteste::Secoes;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORFuncionarioSindicato.json");
}

// Reopens the sample database on every run. A test can pass an altered definition in place of the
// installed one.
krwhost::RunResult Rodar(const ParamValues& p, const krw::ReportDefinition& def = Definicao()) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  return krwtest::RunReport("krolORFuncionarioSindicato", def, p);
}

// Contracts come out as 2, 3, 1 because the establishment sorts before the contract. The company
// has a total but no title, so the listing opens directly with the first establishment.
TEST(FuncionarioSindicato, EstablishmentCountsAndCompanyTotal) {
  auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "1..3"}, {"pQuebra", "2"}});
  EXPECT_EQ(Textos(r, 9, "etqR0"),
            (Linhas{"   Filial: 1 - Matriz Curitiba",
                    "   Total da Filial: 1 - Matriz Curitiba - 2 Funcionários ",
                    "   Filial: 2 - Filial Ponta Grossa",
                    "   Total da Filial: 2 - Filial Ponta Grossa - 1 Funcionário ",
                    "Total da Empresa: 1 - Comercial Araucária Ltda - 3 Funcionários "}));
  // Each establishment gives 9 for its title, 8 per employee, then 9 and 10 for its count and
  // closing. The final 9, 10 pair closes the company.
  EXPECT_EQ(Secoes(r), (std::vector<int>{9, 8, 8, 9, 10, 9, 8, 9, 10, 9, 10}));
  EXPECT_EQ(Textos(r, 8, "etqContrato"), (Linhas{"2", "3", "1"}));
  EXPECT_TRUE(r.Messages.empty());
}

TEST(FuncionarioSindicato, OrgLevelsAndUnion) {
  // Option 6 with two org levels: establishment, unit 01, unit 01.02, union.
  auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "3;28"}, {"pQuebra", "6"}, {"pNivelOrg", "2"}});
  auto linhas = Textos(r, 9, "etqR0");
  ASSERT_GE(linhas.size(), 4u);
  EXPECT_EQ(linhas[0], "   Filial: 1 - Matriz Curitiba");
  EXPECT_EQ(linhas[1], "      Organograma[1]: 01 - Administração");
  EXPECT_EQ(linhas[2], "         Organograma[2]: 01.02 - Recursos Humanos");
  EXPECT_EQ(linhas[3], "            Sindicato: 1 - Sindicato dos Empregados no Comércio");
  // Entry 4 is the total of union 1. Both contracts share the establishment and org units, so only
  // the union closes, and its next title follows without repeating the outer ones.
  EXPECT_EQ(linhas[5], "            Sindicato: 2 - Sindicato dos Professores");
  // Option 5 with two org levels keeps three levels.
  auto r5 = Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "3;28"}, {"pQuebra", "5"}, {"pNivelOrg", "2"}});
  // Option 5 has no org chart level, so the union comes right after the establishment, indented by
  // 6 blanks as level 3, and pNivelOrg has no effect.
  EXPECT_EQ(Textos(r5, 9, "etqR0")[1], "      Sindicato: 1 - Sindicato dos Empregados no Comércio");
}

TEST(FuncionarioSindicato, PageBreakLevelIsLimitedAndCompaniesRestartNumbering) {
  struct Caso {
    std::string quebra, pagina;
    std::vector<int> numeros;  // page numbers of the pages printed
  };
  // Option 4 limits the page level to 1, so the requested 3 gives one page per company: 1, 1.
  // Option 2 with level 2 gives company 1 two pages, one per establishment, and company 2 starts
  // again at 1. Level 0 matches no group, so everything stays on one page.
  for (const Caso& c : {Caso{"4", "3", {1, 1}}, Caso{"2", "2", {1, 2, 1}}, Caso{"2", "0", {1}}}) {
    auto r = Rodar({{"pCodigoFuncContr", "1..3"}, {"pQuebra", c.quebra}, {"pQuebraPagina", c.pagina}});
    std::vector<int> numeros;
    for (const auto& p : r.Document.Pages) numeros.push_back(p.Number);
    EXPECT_EQ(numeros, c.numeros) << c.quebra << "/" << c.pagina;
  }
}

TEST(FuncionarioSindicato, NameOrderIgnoresAccentsAndCase) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  krwtest::TestTransaction tx;
  // Contract 91 is inserted before 90, and their names differ only in accents and case. Once these
  // are removed the names tie and the contract decides, giving 90 before 91, while Abel in 92
  // comes first.
  for (auto [contrato, nome] : std::vector<std::pair<int, std::string>>{{91, "Ávila Zé"}, {90, "avila ze"},
                                                                          {92, "Abel Zé"}}) {
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"CODIGOFUNC", 100},
                               {"NOMEFUNC", nome}, {"DATAADM", rtl::Variant(rtl::TDateTime(44927.0))}});
    tx.Insert("FUNCSINDICATO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato},
                                {"DATAINICIAL", rtl::Variant(rtl::TDateTime(44927.0))}, {"CODIGOSIND", 1}});
  }
  auto r = krwtest::RunReport("krolORFuncionarioSindicato", Definicao(),
                              {{"pCodigoFuncContr", "90..92"}, {"pQuebra", "1"}, {"poStep_1", "1"}});
  EXPECT_EQ(Textos(r, 8, "etqContrato"), (Linhas{"92", "90", "91"}));
  auto porContrato = krwtest::RunReport("krolORFuncionarioSindicato", Definicao(),
                                        {{"pCodigoFuncContr", "90..92"}, {"pQuebra", "1"}});
  // Without poStep_1 the name is not a sort column, so the contract alone orders the rows.
  EXPECT_EQ(Textos(porContrato, 8, "etqContrato"), (Linhas{"90", "91", "92"}));
}

TEST(FuncionarioSindicato, FailureGoesToTheMessagesEmptyAndCancelPrintNoTotals) {
  // A main query without the union's name: the message, and a normal end.
  auto def = Definicao();
  auto& sql = def.Queries[0].Sql;
  // The 11 characters replaced are exactly SI.NOMESIND. The column stays in the query under
  // another name, so the statement still runs and the failure comes from looking up NomeSind.
  sql.replace(sql.find("SI.NOMESIND"), 11, "SI.NOMESIND AS OUTRO");
  auto falha = Rodar({{"pCodigoEmpresa", "1"}}, def);
  ASSERT_EQ(falha.Messages.size(), 1u);
  EXPECT_NE(falha.Messages[0].Text.find("NomeSind"), std::string::npos) << falha.Messages[0].Text;

  auto vazio = Rodar({{"pCodigoEmpresa", "99"}});
  // (the host prints its no-rows line; the listing prints none of its own)
  EXPECT_TRUE(Textos(vazio, 8, "etqContrato").empty());
  EXPECT_TRUE(Textos(vazio, 9, "etqR0").empty());
  EXPECT_TRUE(vazio.Messages.empty());

  krwhost::RunOptions op;
  op.Deliverable = "krolORFuncionarioSindicato";
  op.Definition = Definicao();
  op.Params = {{"pCodigoEmpresa", "1"}, {"pQuebra", "2"}};
  // Returning true cancels at the first progress call. That call comes after the first employee is
  // printed and before any group closes, which leaves one employee line, the opening title and no
  // total.
  op.Progress = [](int, int) { return true; };
  auto cancelado = krwhost::RunReport(op);
  EXPECT_EQ(Textos(cancelado, 8, "etqContrato").size(), 1u);
  EXPECT_EQ(Textos(cancelado, 9, "etqR0"), (Linhas{"   Filial: 1 - Matriz Curitiba"}));
}

}  // namespace
