// Employer contribution brackets per union on a fixture: table 7 in force
// from 2024 (bands 0-1000 and 1000.01-5000), table 8 only from June 2024;
// company 1 with an open establishment bound to three unions and one closed
// in 2023, company 2 with one share outside every band; at 31/01/2024.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using listagemteste::Secoes;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

// Each test fills an empty schema through Dados and then calls Rodar, so every expected line can
// be traced to one share, one table period and one band. The helpers fix the values the tests
// don't vary, such as the 2024 start date.
class FaixaPatronalSind : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }
  // A null encerrado means the establishment is still open. The union-contribution configuration
  // written along with it starts on 01/01/2024, so an earlier report date finds the establishment
  // without one.
  static void Estab(krwtest::TestTransaction& tx, int empresa, int estab, const rtl::Variant& encerrado) {
    tx.Insert("ESTAB", {{"CODIGOEMPRESA", empresa},
                        {"CODIGOESTAB", estab},
                        {"NOMEESTAB", "Estab " + std::to_string(empresa) + "." + std::to_string(estab)},
                        {"APELIDOESTAB", "E" + std::to_string(estab)},
                        {"DATAINICIOATIV", rtl::EncodeDate(2020, 1, 1)},
                        {"DATAENCERATIV", encerrado}});
    tx.Insert(
        "ESTABCONTRIBSINDPER",
        {{"CODIGOEMPRESA", empresa}, {"CODIGOESTAB", estab}, {"DATAINICIAL", rtl::EncodeDate(2024, 1, 1)}});
  }
  // Allots part of an establishment's capital to one union and names the employer table that this
  // share is looked up in. Two unions of the same establishment can therefore use different
  // tables.
  static void Parte(krwtest::TestTransaction& tx, int empresa, int estab, int sind, double capital,
                    int tabela) {
    tx.Insert("ESTABSIND", {{"CODIGOEMPRESA", empresa},
                            {"CODIGOESTAB", estab},
                            {"CODIGOSIND", sind},
                            {"DATAINICIAL", rtl::EncodeDate(2024, 1, 1)},
                            {"CAPITALSOCIAL", capital},
                            {"CODIGOTABELAPATRONAL", tabela}});
  }
  // Rate and fixed part are the same in every band, so a printed line shows which band was chosen
  // by its limits, not by its rate.
  static void Faixa(krwtest::TestTransaction& tx, int tabela, rtl::TDateTime inicio, double de, double ate) {
    tx.Insert("FAIXAPATRONAL", {{"CODIGOTABELAPATRONAL", tabela},
                                {"DATAINICIAL", inicio},
                                {"LIMITEDE", de},
                                {"LIMITEATE", ate},
                                {"ALIQUOTA", 0.8},
                                {"PARCELAADIC", 12.5}});
  }
  // Of the seven shares, four print at 31/01/2024: 1000, 3000, 500 and 1000.01. The other three
  // drop out for a reason each: 100 has a table not yet in force, 9000 lies above the last band,
  // and the 10 of establishment 2.2 starts in June.
  static void Dados(krwtest::TestTransaction& tx) {
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Alfa"}});
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 2}, {"NOMEEMPRESA", "Beta"}});
    for (int s = 1; s <= 3; ++s)
      tx.Insert("SINDICATO", {{"CODIGOSIND", s}, {"NOMESIND", "Sindicato " + std::to_string(s)}});
    tx.Insert("TABELAPATRONAL", {{"CODIGOTABELAPATRONAL", 7}, {"DESCRTABELAPATRONAL", "Comércio"}});
    tx.Insert("TABELAPATRONAL", {{"CODIGOTABELAPATRONAL", 8}, {"DESCRTABELAPATRONAL", "Futura"}});
    tx.Insert("TABELAPATRONALPERIODO",
              {{"CODIGOTABELAPATRONAL", 7}, {"DATAINICIAL", rtl::EncodeDate(2023, 1, 1)}});
    tx.Insert("TABELAPATRONALPERIODO",
              {{"CODIGOTABELAPATRONAL", 7}, {"DATAINICIAL", rtl::EncodeDate(2024, 1, 1)}});
    tx.Insert("TABELAPATRONALPERIODO",
              {{"CODIGOTABELAPATRONAL", 8}, {"DATAINICIAL", rtl::EncodeDate(2024, 6, 1)}});
    // Wide enough to enclose all the shares, even the 9000, so a lookup that took the 2023 period
    // would show up as an extra line or a wrong upper limit.
    Faixa(tx, 7, rtl::EncodeDate(2023, 1, 1), 0, 99999);  // an earlier period, not in force
    Faixa(tx, 7, rtl::EncodeDate(2024, 1, 1), 0, 1000);
    // Starts one cent above the previous band, so a share of 1000 or 1000.01 fits exactly one of
    // the two.
    Faixa(tx, 7, rtl::EncodeDate(2024, 1, 1), 1000.01, 5000);
    Faixa(tx, 8, rtl::EncodeDate(2024, 6, 1), 0, 99999);
    Estab(tx, 1, 1, rtl::Variant());
    // Closed before its configuration and share begin, yet it still prints unless the run filters
    // closed establishments out.
    Estab(tx, 1, 2, rtl::EncodeDate(2023, 6, 30));
    Estab(tx, 2, 1, rtl::Variant());
    Parte(tx, 1, 1, 1, 1000, 7);  // on the upper limit of the first band
    Parte(tx, 1, 1, 2, 3000, 7);
    Parte(tx, 1, 1, 3, 100, 8);  // its table has no period in force yet
    Parte(tx, 1, 2, 1, 500, 7);
    Parte(tx, 2, 1, 1, 9000, 7);     // outside every band
    Parte(tx, 2, 1, 2, 1000.01, 7);  // on the lower limit of the second band
    // An establishment whose only configuration starts after the date.
    tx.Insert("ESTAB", {{"CODIGOEMPRESA", 2},
                        {"CODIGOESTAB", 2},
                        {"NOMEESTAB", "Nova"},
                        {"DATAINICIOATIV", rtl::EncodeDate(2020, 1, 1)}});
    tx.Insert("ESTABCONTRIBSINDPER",
              {{"CODIGOEMPRESA", 2}, {"CODIGOESTAB", 2}, {"DATAINICIAL", rtl::EncodeDate(2024, 6, 1)}});
    tx.Insert("ESTABSIND", {{"CODIGOEMPRESA", 2},
                            {"CODIGOESTAB", 2},
                            {"CODIGOSIND", 1},
                            {"DATAINICIAL", rtl::EncodeDate(2024, 6, 1)},
                            {"CAPITALSOCIAL", 10.0},
                            {"CODIGOTABELAPATRONAL", 7}});
  }
  static krwhost::RunResult Rodar(const krwtest::ParamValues& p) {
    krwtest::ParamValues todos = p;
    // The default date is added only when the test gives none, so the parameter is never passed
    // twice.
    if (std::none_of(p.begin(), p.end(), [](const auto& v) { return v.first == "pDataEmissao"; }))
      todos.push_back({"pDataEmissao", "31/01/2024"});
    return krwtest::RunReport("krolORFaixaPatronalSind", std::string(), todos);
  }
};

TEST_F(FaixaPatronalSind, BracketsInForceEncloseTheShareLimitsIncluded) {
  krwtest::TestTransaction tx;
  Dados(tx);
  auto r = Rodar({{"pQuebra", "0"}});
  // 8 opens a company, 9 an establishment, 10 a union and 11 its bracket; 12 separates companies.
  // Company 1 gives 9 with two 10-11 pairs, then 9 with one pair for the closed establishment;
  // company 2 has a single pair.
  EXPECT_EQ(Secoes(r), (std::vector<int>{8, 9, 10, 11, 10, 11, 9, 10, 11, 12, 8, 9, 10, 11}));
  EXPECT_EQ(Textos(r, 8, "etqEmpresa"), (Linhas{"Empresa: 1 - Alfa", "Empresa: 2 - Beta"}));
  EXPECT_EQ(Textos(r, 10, "etqSind"), (Linhas{"Sindicato: 1 - Sindicato 1", "Sindicato: 2 - Sindicato 2",
                                              "Sindicato: 1 - Sindicato 1", "Sindicato: 2 - Sindicato 2"}));
  // 1000 stays in the band ending at 1000 and 1000.01 falls in the one ending at 5000, which
  // proves that both limits count as inside.
  EXPECT_EQ(Textos(r, 11, "etqLimiteSup"), (Linhas{"1.000,00", "5.000,00", "1.000,00", "5.000,00"}));
  EXPECT_EQ(Textos(r, 11, "etqCapital"), (Linhas{"1.000,00", "3.000,00", "500,00", "1.000,01"}));
  EXPECT_EQ(Textos(r, 11, "etqDataInicial")[0], "01/01/2024");
  EXPECT_EQ(Textos(r, 11, "etqAliquota")[0], "0,80");
  EXPECT_EQ(Textos(r, 11, "etqParcelaAdic")[0], "12,50");
  // The establishment's capital: what it allots to its three unions,
  // 1.000,00 + 3.000,00 + 100,00 (the third listed under no band).
  EXPECT_EQ(Textos(r, 9, "etqCapitalEstab")[0], "Capital: 4.100,00");
  EXPECT_EQ(r.Document.Pages.size(), 1u);
}

// With a page end per company the new page does the separating, so section 12 is not printed.
TEST_F(FaixaPatronalSind, PageEndBetweenCompanies) {
  krwtest::TestTransaction tx;
  Dados(tx);
  auto r = Rodar({{"pQuebra", "1"}});
  ASSERT_EQ(r.Document.Pages.size(), 2u);
  EXPECT_TRUE(Textos(r, 12, "etqSeparador").empty());
}

TEST_F(FaixaPatronalSind, ActiveFilterKeepsOpenEstablishmentsAndDropsClosedOnes) {
  krwtest::TestTransaction tx;
  Dados(tx);
  auto r = Rodar({{"pFiltrarBaixados", "1"}});
  EXPECT_EQ(Textos(r, 9, "etqEstab"),
            (Linhas{"Estabelecimento: 1 - Estab 1.1 (E1)", "Estabelecimento: 1 - Estab 2.1 (E1)"}));
  // With the filter off, the closed establishment can be selected on its own.
  r = Rodar({{"pFiltrarBaixados", "0"}, {"pCodigoEmpresa", "1"}, {"pCodigoEstab", "2"}});
  EXPECT_EQ(Textos(r, 9, "etqEstab"), (Linhas{"Estabelecimento: 2 - Estab 1.2 (E2)"}));
  // Without a short name, no empty parentheses.
  tx.Exec("UPDATE ESTAB SET APELIDOESTAB = '  ' WHERE CODIGOESTAB = 2");
  // The short name is now two blanks, which must count as no name at all.
  r = Rodar({{"pFiltrarBaixados", "0"}, {"pCodigoEmpresa", "1"}, {"pCodigoEstab", "2"}});
  EXPECT_EQ(Textos(r, 9, "etqEstab"), (Linhas{"Estabelecimento: 2 - Estab 1.2"}));
}

// On 31/12/2023 table 7 does have a period in force, but the establishments' own configuration
// starts a day later, so there is still nothing to list.
TEST_F(FaixaPatronalSind, NothingInForcePrintsNothing) {
  krwtest::TestTransaction tx;
  Dados(tx);
  // Before every configuration period.
  auto r = Rodar({{"pDataEmissao", "31/12/2023"}});
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 0, "SemRegistros"), std::vector<std::string>{"Nenhum registro selecionado."});
  // The union selection reaches the statement.
  r = Rodar({{"pCodigoSind", "3"}});
  // Union 3 has only the share on table 8, which is not in force in January. Lines of unions 1 and
  // 2 would appear here if the selection were ignored.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 0, "SemRegistros"), std::vector<std::string>{"Nenhum registro selecionado."});
}

}  // namespace
