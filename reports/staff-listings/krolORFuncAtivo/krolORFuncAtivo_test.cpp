// Active employees per competence on a fixture, January to March 2024:
// company 1 with an old contract, one admitted on 20/03, one dismissed on
// the first payroll day of February, one the day before, and one left at an
// establishment closed in 2023; company 2 with an old contract and one
// transferred in during April.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "rtl/DateUtils.h"

namespace {

using Linhas = std::vector<std::string>;
using krwtest::TextosDoObjeto;

// Each test opens its own TestTransaction, fills it with Dados and then calls Rodar, so the report
// reads the rows that were just inserted. The checks compare whole lists of printed texts, so one
// extra contract in Dados changes the expected values of several tests.
class FuncAtivo : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }
  // The rights list and the web flag are host settings that outlive a test. Without this reset,
  // the rights {2} set by one test would still hide company 1 from the tests that run after it,
  // even when that test failed.
  void TearDown() override {
    krw::ConfiguracoesHost().EmpresasDireitoUsuario.clear();
    krw::ConfiguracoesHost().EhWeb = false;
  }
  // The person code joins company and contract, so contract 1 of company 2 becomes person 201; it
  // stays unique while contract numbers are below 100. The two tables get different names, "Pessoa
  // 201" and "Contrato 201", so a check on the printed name shows which table it came from. Dates
  // left out are inserted as empty variants.
  static void Contrato(krwtest::TestTransaction& tx, int empresa, int contrato, rtl::TDateTime adm,
                       const rtl::Variant& dem = {}, const rtl::Variant& transf = {}) {
    const int pessoa = empresa * 100 + contrato;
    tx.Insert("FUNCIONARIO", {{"CODIGOFUNC", pessoa}, {"NOMEFUNC", "Pessoa " + std::to_string(pessoa)}});
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", empresa},
                               {"CODIGOFUNCCONTR", contrato},
                               {"CODIGOFUNC", pessoa},
                               {"NOMEFUNC", "Contrato " + std::to_string(pessoa)},
                               {"DATAADM", adm},
                               {"DATADEM", dem},
                               {"DATATRANSFEMP", transf}});
  }
  // Each month gets one period whose payroll days run from the first to the last day of that
  // month, so February 2024 ends on the 29th. The monthly counts are measured against these days.
  static void Periodos(krwtest::TestTransaction& tx, int empresa) {
    for (int m = 1; m <= 3; ++m)
      tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", empresa},
                                   {"CODIGOPERCALCULO", 202400 + m},
                                   {"CODIGOTIPOCALC", 1},
                                   {"COMPET", rtl::EncodeDate(2024, m, 1)},
                                   {"DATAINICIALFOLHA", rtl::EncodeDate(2024, m, 1)},
                                   {"DATAFINALFOLHA", rtl::EndOfTheMonth(rtl::EncodeDate(2024, m, 1))}});
  }
  static void Dados(krwtest::TestTransaction& tx) {
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Alfa"}});
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 2}, {"NOMEEMPRESA", "Beta"}});
    Periodos(tx, 1);
    Periodos(tx, 2);
    Contrato(tx, 1, 1, rtl::EncodeDate(2023, 1, 1));
    Contrato(tx, 1, 2, rtl::EncodeDate(2024, 3, 20));
    // Contracts 3 and 4 form a boundary pair one day apart: 01/02 is the first payroll day of
    // February, 31/01 the last of January. Moving either date changes the February count of 2.
    Contrato(tx, 1, 3, rtl::EncodeDate(2023, 1, 1), rtl::EncodeDate(2024, 2, 1));
    Contrato(tx, 1, 4, rtl::EncodeDate(2023, 1, 1), rtl::EncodeDate(2024, 1, 31));
    Contrato(tx, 1, 5, rtl::EncodeDate(2020, 1, 1));
    tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1},
                            {"CODIGOFUNCCONTR", 5},
                            {"DATATRANSF", rtl::EncodeDate(2020, 1, 1)},
                            {"CODIGOESTAB", 9}});
    tx.Insert("HISTORICOEMPRESA", {{"CODIGOEMPRESA", 1},
                                   {"CODIGOESTAB", 9},
                                   {"SEQ", 1},
                                   {"DATA", rtl::EncodeDate(2020, 1, 1)},
                                   {"TIPOEVENTO", 1}});
    // This second event is dated before January 2024, so establishment 9 is out for the whole
    // range and contract 5 appears in no expected list or count.
    tx.Insert("HISTORICOEMPRESA", {{"CODIGOEMPRESA", 1},
                                   {"CODIGOESTAB", 9},
                                   {"SEQ", 2},
                                   {"DATA", rtl::EncodeDate(2023, 6, 30)},
                                   {"TIPOEVENTO", 10}});
    // The transfer of 10/04 falls after the last competence asked for, which makes this the
    // contract on which the count and the listing disagree.
    Contrato(tx, 2, 1, rtl::EncodeDate(2020, 1, 1), {}, rtl::EncodeDate(2024, 4, 10));
    Contrato(tx, 2, 2, rtl::EncodeDate(2022, 5, 1));
  }
  // The range is fixed at January to March 2024, matching the months Periodos inserts; only
  // grouping, order and typed companies vary between tests.
  static krwhost::RunResult Rodar(const std::string& quebra, const std::string& ordenar = "0",
                                  const std::string& empresas = "") {
    return krwtest::RunReport("krolORFuncAtivo", std::string(),
                              {{"pCompetInicial", "01/01/2024"},
                               {"pCompetFin", "01/03/2024"},
                               {"pQuebra", quebra},
                               {"pOrdenar", ordenar},
                               {"pCodigoEmpresa", empresas}});
  }
  static Linhas Texto(const krwhost::RunResult& r, int secao, const std::string& obj) {
    return TextosDoObjeto(r.Document, secao, obj);
  }
};

TEST_F(FuncAtivo, CompanyCountsAndEmployees) {
  krwtest::TestTransaction tx;
  Dados(tx);
  auto r = Rodar("0");
  EXPECT_EQ(Texto(r, 8, "etqR1"), (Linhas{"1", "2"}));
  // The count ignores the transfer date: contract 2.1 counts, unlisted.
  EXPECT_EQ(Texto(r, 8, "etqR3"), (Linhas{"4", "2"}));
  EXPECT_TRUE(Texto(r, 11, "etqD1").empty());
  // The grand total follows the listing and not the company counts: 4 lines of company 1 plus 1 of
  // company 2 give 5, while the counts above add up to 6.
  EXPECT_EQ(Texto(r, 12, "etqD4"), (Linhas{"Total Geral: 5"}));
  EXPECT_EQ(Texto(r, 1, "etqC5")[0], "Total empregados");

  // Admitted on 20/03 counts (month starts); dismissed in the range count;
  // the closed establishment's contract and the later transfer do not.
  r = Rodar("1");
  // Contracts 1 to 4 belong to company 1 and the last 2 to company 2, whose contract 1 is left out
  // by its transfer.
  EXPECT_EQ(Texto(r, 11, "etqD1"), (Linhas{"1", "2", "3", "4", "2"}));
  EXPECT_EQ(Texto(r, 9, "etqE2"), (Linhas{"Nome Empregado", "Nome Empregado"}));
  EXPECT_EQ(Texto(r, 11, "etqD2")[0], "Pessoa 101");
  EXPECT_EQ(Texto(r, 12, "etqD4"), (Linhas{"Total Geral: 5"}));
}

TEST_F(FuncAtivo, MonthlyCountsFollowThePayrollDays) {
  krwtest::TestTransaction tx;
  Dados(tx);
  // Dismissed on 01/02 counts in February, on 31/01 only in January; the
  // admission of 20/03 counts in March.
  auto r = Rodar("2");
  EXPECT_EQ(Texto(r, 11, "etqD1"),
            (Linhas{"01/2024", "02/2024", "03/2024", "01/2024", "02/2024", "03/2024"}));
  // Company 1 has contracts 1, 3 and 4 in January, 1 and 3 in February, 1 and 2 in March, hence 3,
  // 2, 2. The numbers are padded on the left to eight characters, so the spaces are part of the
  // check.
  EXPECT_EQ(Texto(r, 11, "etqD2"),
            (Linhas{"       3", "       2", "       2", "       1", "       1", "       1"}));
  EXPECT_EQ(Texto(r, 8, "etqR3"), (Linhas{"", ""}));
  EXPECT_TRUE(Texto(r, 12, "etqD4").empty());

  r = Rodar("3");
  EXPECT_EQ(Texto(r, 10, "etqB1"), (Linhas{"01/2024", "02/2024", "03/2024"}));
  // Here the month is the outer group, so the same counts come in pairs of company 1 and company
  // 2: 3 and 1, then 2 and 1 twice.
  EXPECT_EQ(Texto(r, 8, "etqR3"), (Linhas{"3", "1", "2", "1", "2", "1"}));
  EXPECT_EQ(Texto(r, 1, "etqC1")[0], "Compet.");
  EXPECT_TRUE(Texto(r, 12, "etqD4").empty());

  // Ordered by count first, a company whose monthly counts differ splits:
  // with one more contract company 2 counts 1, 2, 2 against 3, 2, 2.
  Contrato(tx, 2, 3, rtl::EncodeDate(2024, 2, 15));
  r = Rodar("2", "2");
  // By rising count the rows are company 2 with 1, company 1 with 2 and 2, company 2 with 2 and 2,
  // company 1 with 3. A company heading is printed at each change, so both companies appear twice.
  EXPECT_EQ(Texto(r, 8, "etqR1"), (Linhas{"2", "1", "2", "1"}));
}

TEST_F(FuncAtivo, OnlyTheCompaniesTheUserMaySeeInEveryMode) {
  krwtest::TestTransaction tx;
  Dados(tx);
  krw::ConfiguracoesHost().EmpresasDireitoUsuario = {2};
  for (bool web : {false, true}) {
    krw::ConfiguracoesHost().EhWeb = web;
    for (const char* quebra : {"0", "3"}) {
      auto r = Rodar(quebra);
      for (const auto& codigo : Texto(r, 8, "etqR1")) EXPECT_EQ(codigo, "2") << web << quebra;
      // The loop above passes without checking anything when no line is printed, so this makes
      // sure company 2 really appears.
      EXPECT_FALSE(Texto(r, 8, "etqR1").empty());
    }
  }
  // The typed selection narrows further; a company outside prints nothing.
  auto r = Rodar("0", "0", "1");
  EXPECT_TRUE(Texto(r, 8, "etqR1").empty());
}

TEST_F(FuncAtivo, ConversionSwitchRestoredAfterAFailure) {
  krwtest::TestTransaction tx;
  Dados(tx);
  // Both starting values are tried because code that simply set the switch to a fixed value at the
  // end would pass with one of them and fail with the other.
  for (bool antes : {true, false}) {
    Kutil::PodeOnSQLConverte = antes;
    EXPECT_ANY_THROW(Rodar("0", "0", "x"));
    EXPECT_EQ(Kutil::PodeOnSQLConverte, antes);
    Rodar("2");
    EXPECT_EQ(Kutil::PodeOnSQLConverte, antes);
  }
  // The loop ends with the switch at false, and it is global, so it is set back to true for the
  // tests that follow.
  Kutil::PodeOnSQLConverte = true;
}

}  // namespace
