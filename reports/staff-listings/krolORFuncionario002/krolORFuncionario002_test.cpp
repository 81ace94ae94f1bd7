// The employees with position and salary listing through the host path, on
// main queries of literal rows with leaves of their own (company 1,
// contracts from 90), and the definition's own query on the sample.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListagemFuncTeste.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"

namespace {

using listagemfunc::Texto;
using listagemteste::Secoes;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORFuncionario002.json");
}

// The salary is SQL number text and the contract kind a two-character code such as "01"; both go
// into the literal query as written.
struct TLinha {
  int empresa, contrato, tipoSal;
  std::string valor, tipoContr;
  int estab = 1;
};

krwhost::RunResult Rodar(const std::vector<TLinha>& linhas, const krwtest::ParamValues& p,
                         bool cancelar = false) {
  auto def = Definicao();
  std::vector<std::vector<std::string>> celulas;
  for (const auto& l : linhas)
    celulas.push_back({std::to_string(l.empresa), Texto("Empresa " + std::to_string(l.empresa)),
                       std::to_string(l.estab), Texto("Estab " + std::to_string(l.estab)), Texto("01.01"),
                       Texto("Financeiro"), std::to_string(l.contrato),
                       Texto("Nome " + std::to_string(l.contrato)), Texto("Cargo"), std::to_string(l.tipoSal),
                       "CAST(" + l.valor + " AS NUMERIC(18,2))", "CAST('" + l.tipoContr + "' AS CHAR(2))"});
  def.Queries[0].Sql = listagemfunc::Linhas(
      {"CODIGOEMPRESA", "NOMEEMPRESA", "CODIGOESTAB", "NOMEESTAB", "CLASSIFORGAN", "DESCRORGAN",
       "CODIGOFUNCCONTR", "NOMEFUNC", "DESCRCARGO", "TIPOSALARIO", "VALORSAL", "TIPOCONTR"},
      celulas);
  def.Queries[0].Filters.clear();
  krwtest::ParamValues q = p;
  // The issue date is the same for every run of literal rows, so leaves in the tests are judged at
  // 31/01/2024.
  q.push_back({"pDataEmissao", "31/01/2024"});
  return listagemfunc::Rodar("krolORFuncionario002", def, q, cancelar);
}

// Returns the text only when the object printed exactly once; otherwise the number of lines found,
// so a failed comparison shows a missing or repeated total.
std::string Um(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  const auto t = Textos(r, secao, objeto);
  return t.size() == 1 ? rtl::Trim(t[0]) : "<" + std::to_string(t.size()) + " linhas>";
}

class Funcionario002 : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(Funcionario002, CompanyTotalsBySalaryTypeCountEachEmployeeOnce) {
  krwtest::TestTransaction tx;
  auto data = [](int m, int d) { return rtl::Variant(rtl::EncodeDate(2024, m, d)); };
  // 93: a leave of situation 1 in force; 92: a leave ended before the date;
  // 91: a leave of a situation type that is no leave.
  tx.Insert("AFASTAMENTO",
            {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 93}, {"DATAAFAST", data(1, 10)}, {"CODIGOSIT", 1}});
  tx.Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 1},
                            {"CODIGOFUNCCONTR", 92},
                            {"DATAAFAST", data(1, 5)},
                            {"DATATERMINO", data(1, 20)},
                            {"CODIGOSIT", 3}});
  tx.Insert("AFASTAMENTO",
            {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 91}, {"DATAAFAST", data(1, 5)}, {"CODIGOSIT", 10}});
  // Contract 94 has an open leave of situation 3 and is also a director by kind "08": it shows the
  // situation but still counts as a director.
  tx.Insert("AFASTAMENTO",
            {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 94}, {"DATAAFAST", data(1, 5)}, {"CODIGOSIT", 3}});
  // Monthly salaries make 1000 + 500 + 100 = 1600 and the hourly one 10; with the 50 of type 9 the
  // company total is 1660. Kinds "04" and "08" give two directors, the other three are active.
  auto r = Rodar({{1, 90, 1, "1000", "01"},
                  {1, 91, 5, "10", "04"},
                  {1, 92, 9, "50", "01"},
                  {1, 93, 1, "500", "01"},
                  {1, 94, 1, "100", "08"}},
                 {{"pQuebra", "1"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Textos(r, 8, "etqSituacao"), (Linhas{"1", "1", "1", "1", "3"}));
  // Monthly and hourly only; the type outside 1..6 adds to the total alone.
  EXPECT_EQ(Secoes(r), (std::vector<int>{8, 8, 8, 8, 8, 9, 10, 14, 16, 17, 18, 19}));
  EXPECT_EQ(Um(r, 10, "etqSoma1"), "1.600,00");
  EXPECT_EQ(Um(r, 14, "etqSoma5"), "10,00");
  EXPECT_EQ(Um(r, 16, "etqAtivos"), "Ativos: 3");
  EXPECT_EQ(Um(r, 16, "etqDiretores"), "Diretores: 2");
  EXPECT_EQ(Um(r, 17, "etqTotalSal"), "1.660,00");
  EXPECT_EQ(Um(r, 17, "etqDirFunc"), "Funcionários e diretores: 5");
  EXPECT_EQ(Um(r, 18, "etqGrupo"), "Total da Empresa: 1 - Empresa 1");
  EXPECT_EQ(Um(r, 18, "etqQtd"), "5");
}

TEST_F(Funcionario002, SituationIsTheLatestLeaveInForceOfTheContractsOwnCompany) {
  krwtest::TestTransaction tx;
  // No end date is given, so each of these leaves is still in force at the issue date and only
  // start and sequence choose between them.
  auto afastar = [&tx](int contrato, int dia, int seq, int situacao) {
    tx.Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 1},
                              {"CODIGOFUNCCONTR", contrato},
                              {"DATAAFAST", rtl::Variant(rtl::EncodeDate(2024, 1, dia))},
                              {"SEQ", seq},
                              {"CODIGOSIT", situacao}});
  };
  // 95: the later start wins whatever its situation's code; 96: one start,
  // the higher sequence wins; company 2's contract 95 has no leave of its own.
  afastar(95, 10, 1, 1);
  afastar(95, 5, 1, 3);
  afastar(96, 5, 2, 3);
  afastar(96, 5, 1, 1);
  auto r = Rodar({{1, 95, 1, "100", "01"}, {1, 96, 1, "100", "01"}, {2, 95, 1, "100", "01"}}, {{"pQuebra", "1"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Textos(r, 8, "etqSituacao"), (Linhas{"1", "3", "1"}));
}

TEST_F(Funcionario002, CodesOrderAsTextAndCompaniesWithoutDirectorsShowZero) {
  // As text "10" comes before "2" for companies and for establishments, which gives contracts 3,
  // 2, 1; numeric order would give the reverse. pQuebraPagina 0 keeps every break on the same page
  // run.
  auto r = Rodar({{2, 1, 1, "100", "01"}, {10, 2, 1, "200", "01", 2}, {10, 3, 1, "300", "01", 10}},
                 {{"pQuebra", "2"}, {"pQuebraPagina", "0"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Textos(r, 8, "etqContrato"), (Linhas{"3", "2", "1"}));
  EXPECT_EQ(Textos(r, 16, "etqDiretores"), (Linhas{"Diretores: 0", "Diretores: 0"}));
  // The first heading has the three blanks of its level; those after a break have four. Each
  // establishment total comes before the total of the company around it.
  EXPECT_EQ(Textos(r, 18, "etqGrupo"),
            (Linhas{"   Filial: 10 - Estab 10", "   Total da Filial: 10 - Estab 10",
                    "    Filial: 2 - Estab 2", "   Total da Filial: 2 - Estab 2",
                    "Total da Empresa: 10 - Empresa 10", "    Filial: 1 - Estab 1",
                    "   Total da Filial: 1 - Estab 1", "Total da Empresa: 2 - Empresa 2"}));
}

TEST_F(Funcionario002, CancelPrintsNoPendingTotals) {
  auto r = Rodar({{1, 90, 1, "1000", "01"}, {1, 91, 1, "1000", "01"}}, {{"pQuebra", "2"}}, true);
  // Section 18 is the opening establishment heading and 8 the first employee. The cancel is seen
  // right after that row, before any company or group total.
  EXPECT_EQ(Secoes(r), (std::vector<int>{18, 8}));
}

TEST_F(Funcionario002, SampleListsTheActiveEmployeesWithTheirCompanyTotals) {
  auto r = listagemfunc::Rodar("krolORFuncionario002", Definicao(), {});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_FALSE(Textos(r, 8, "etqContrato").empty());
  // The total salary section prints once for each company, so its count is the number of companies
  // listed.
  EXPECT_EQ(Textos(r, 17, "etqTotalSal").size(), 3u);  // companies 1, 2 and 3
}

}  // namespace
