// The declaration over fixed main rows of company 1 contracts 146 and 147
// (company 2 contract 146 where the company filter matters), with the test's
// own dependants.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CartasTeste.h"
#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using cartasteste::Secoes;
using cartasteste::Textos;
using krwtest::ParamValues;
using Linhas = std::vector<std::string>;

// The NULL social name is cast so that both halves of the UNION have a typed NOMESOCIAL column.
// The second row has a social name, and the tests expect "Bia Teste" to be printed for it, not
// "Bruno Teste".
constexpr const char* kDuasLinhas =
    "SELECT 1 AS CODIGOEMPRESA, 146 AS CODIGOFUNCCONTR, 'Ana Teste' AS NOMEFUNC, CAST(NULL AS VARCHAR(100)) AS "
    "NOMESOCIAL, '1' AS CPFFUNC, 'E' AS NOMEEMPRESA FROM RDB$DATABASE UNION ALL SELECT 1, 147, 'Bruno Teste', "
    "'Bia Teste', '2', 'E' FROM RDB$DATABASE";

class DeclInexistDepIR : public ::testing::Test {
 protected:
  // Reads the report's definition from the build directory and pairs it with sql, so the rows
  // under test don't depend on the sample contracts.
  static krw::ReportDefinition Definicao(const std::string& sql = kDuasLinhas) {
    return cartasteste::ComConsulta(
        krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORDeclInexistDepIRGraf.json"), sql);
  }
  // The order of the entries matters: the test of the unreadable date overwrites the entry at
  // index 1, pDataFinal.
  static ParamValues Parametros(const char* vazia = "0", const char* empresa = "") {
    return {{"pCodigoEmpresa", empresa}, {"pDataFinal", "31/03/2024"}, {"pImprimirPagVazia", vazia}};
  }
  // A dependant of person 430 registered on (empresa, contrato).
  void Dependente(int empresa, int contrato, int codigo, const char* nascimento, int limite) {
    // CODIGOFUNC is 430 for every contract, so a dependant can be matched to a fixed main row only
    // by company and contract, the codes those rows carry.
    tx.Exec("INSERT INTO DEPENDENTE (CODIGOFUNC, CODIGODEPEND, NOMEDEPEND, DATANASC, IDADELIMIR, CODIGOEMPRESA, "
            "CODIGOFUNCCONTR) VALUES (430, " +
            std::to_string(codigo) + ", 'Filho', DATE '" + nascimento + "', " + std::to_string(limite) + ", " +
            std::to_string(empresa) + ", " + std::to_string(contrato) + ")");
  }
  void Periodo(int empresa, int contrato, int codigo, const char* inicio, const char* fim) {
    // The three codes must repeat those given to Dependente, or the period belongs to no dependant
    // of the test.
    tx.Exec("INSERT INTO DEPENDPERIR (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGODEPEND, DATAINICIAL, DATAFINAL) VALUES (" +
            std::to_string(empresa) + ", " + std::to_string(contrato) + ", " + std::to_string(codigo) + ", DATE '" +
            inicio + "', DATE '" + fim + "')");
  }
  // Declared before tx because members are built in order: the database has to be open when the
  // transaction object is created.
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
  krwtest::TestTransaction tx;
};

TEST_F(DeclInexistDepIR, DependantsUnderTheLimitWithoutACoveringPeriodExclude) {
  // Contract 146: a child reaching 14 on the reference date no longer counts;
  // one reaching it the next day does.
  Dependente(1, 146, 1, "2010-03-31", 14);
  // Born 2010-03-31 with limit 14, the child reaches the limit on 31/03/2024, the reference date
  // itself, so both contracts still get their declaration.
  auto r = krwtest::RunReport("krolORDeclInexistDepIRGraf", Definicao(), Parametros());
  EXPECT_EQ(Textos(r, 8, "etqNome"), (Linhas{"Ana Teste", "Bia Teste"}));
  Dependente(1, 146, 2, "2010-04-01", 14);
  // Contract 147: its child is covered by a dependency period, so it still
  // gets the declaration; a period ending before the date does not cover.
  Dependente(1, 147, 3, "2015-01-01", 21);
  // The period ends on the reference date itself, which still counts as covered: contract 147
  // stays in while 146 drops out.
  Periodo(1, 147, 3, "2024-01-01", "2024-03-31");
  r = krwtest::RunReport("krolORDeclInexistDepIRGraf", Definicao(), Parametros());
  EXPECT_EQ(Textos(r, 8, "etqNome"), Linhas{"Bia Teste"});
  // Ending one day earlier, the period no longer covers 31/03/2024. The child born in 2015 counts
  // again, and with both contracts excluded no section 8 is left.
  tx.Exec("UPDATE DEPENDPERIR SET DATAFINAL = DATE '2024-03-30' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 147");
  r = krwtest::RunReport("krolORDeclInexistDepIRGraf", Definicao(), Parametros());
  EXPECT_TRUE(Textos(r, 8, "etqNome").empty());
}

TEST_F(DeclInexistDepIR, EmptyPageOnlyWhenRowsExistAndNobodyQualifies) {
  // Both children are 6 at the reference date, far below 21, so neither contract qualifies.
  Dependente(1, 146, 1, "2018-01-01", 21);
  Dependente(1, 147, 2, "2018-01-01", 21);
  struct Caso {
    std::string sql;
    const char* vazia;
    Linhas secoes;
  };
  // Keeps the columns of the fixed query but returns no rows.
  const std::string vazio = "SELECT * FROM (" + std::string(kDuasLinhas) + ") WHERE 1 = 0";
  // Each expected entry reads page:section, so "1:0" is section 0 on page 1. The third case shows
  // that an empty main query prints nothing even when the empty page is asked for.
  for (const Caso& c : {Caso{kDuasLinhas, "0", {}}, Caso{kDuasLinhas, "1", {"1:0"}},
                        Caso{vazio, "1", {}}}) {
    const auto r = krwtest::RunReport("krolORDeclInexistDepIRGraf", Definicao(c.sql), Parametros(c.vazia));
    EXPECT_EQ(Secoes(r), c.secoes) << c.sql << " " << c.vazia;
  }
}

TEST_F(DeclInexistDepIR, CompanySelectionFiltersTheDependants) {
  const std::string sql =
      "SELECT 2 AS CODIGOEMPRESA, 146 AS CODIGOFUNCCONTR, 'Caio Teste' AS NOMEFUNC, CAST(NULL AS VARCHAR(100)) AS "
      "NOMESOCIAL, '3' AS CPFFUNC, 'E' AS NOMEEMPRESA FROM RDB$DATABASE";
  Dependente(2, 146, 1, "2018-01-01", 21);
  struct Caso {
    const char* empresa;
    size_t declaracoes;
  };
  // With no company or with " 2 ", blanks included, the dependant is found and the contract is
  // left out. With "1" the dependant of company 2 is filtered away while the fixed main row stays,
  // so one declaration is printed.
  for (const Caso& c : {Caso{"", 0}, Caso{" 2 ", 0}, Caso{"1", 1}}) {
    const auto r = krwtest::RunReport("krolORDeclInexistDepIRGraf", Definicao(sql), Parametros("0", c.empresa));
    EXPECT_EQ(Textos(r, 8, "etqNome").size(), c.declaracoes) << c.empresa;
  }
  // A selection that is not made of company codes must end the run with an exception, not be
  // ignored.
  EXPECT_ANY_THROW(krwtest::RunReport("krolORDeclInexistDepIRGraf", Definicao(sql), Parametros("0", "1;DROP")));
}

TEST_F(DeclInexistDepIR, UnreadableReferenceDateFailsTheRun) {
  auto p = Parametros();
  // The text has the shape of a date, but February has no day 31.
  p[1].second = "31/02/2024";
  EXPECT_ANY_THROW(krwtest::RunReport("krolORDeclInexistDepIRGraf", Definicao(), p));
}

TEST_F(DeclInexistDepIR, SampleSkipsTheContractWithAChildUnderTheLimit) {
  const auto nomes = Textos(krwtest::RunReport("krolORDeclInexistDepIRGraf"), 8, "etqNome");
  // Without this check an empty list would let the loop below pass without comparing a single
  // name.
  EXPECT_FALSE(nomes.empty());
  // Carla's and Felipe's children are under the age limit with no period
  // leaving them out: both contracts have a dependant.
  for (const auto& n : nomes) {
    EXPECT_NE(n, "Carla Mendes");
    EXPECT_NE(n, "Felipe Almeida");
  }
}

}  // namespace

namespace {

// The declaration names the CPF punctuated (Bianca Teles, contract 203:
// 60300000003).
TEST_F(DeclInexistDepIR, SampleDeclarationNamesThePunctuatedCpf) {
  const auto textos = Textos(
      krwtest::RunReport("krolORDeclInexistDepIRGraf", std::string(), {{"pCodigoFuncContr", "203"}}), 8, "memDeclaracao");
  // Stops the test here on any other count, since the next line indexes the first element.
  ASSERT_EQ(textos.size(), 1u);
  // rfind with position 0 matches only at the start, so just the opening of the declaration is
  // fixed and the text after it may vary.
  EXPECT_EQ(textos[0].rfind("Eu, Bianca Teles, CPF 603.000.000-03, contrato 203,", 0), 0u) << textos[0];
}

}  // namespace
