// Establishments per union, simple form, on a fixture at 31/01/2024:
// company 1 with establishment 1 bound to two unions and establishment 2
// without configuration; company 2 with one establishment closed in 2023.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using listagemteste::Secoes;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

// Builds its own rows on a schema-only database, so the expected lines depend on nothing but Dados
// and the parameters given to Rodar.
class EstabSindSimples : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }
  // A null encerrado leaves the establishment open.
  static void Estab(krwtest::TestTransaction& tx, int empresa, int estab, double capital,
                    const rtl::Variant& encerrado) {
    tx.Insert("ESTAB", {{"CODIGOEMPRESA", empresa},
                        {"CODIGOESTAB", estab},
                        {"NOMEESTAB", "Estab " + std::to_string(empresa) + "." + std::to_string(estab)},
                        {"APELIDOESTAB", "E" + std::to_string(estab)},
                        {"DATAINICIOATIV", rtl::EncodeDate(2020, 1, 1)},
                        {"DATAENCERATIV", encerrado},
                        {"CAPITALSOCIAL", capital}});
  }
  // The start date must equal the one in ESTABCONTRIBSINDPER, since the report joins the shares to
  // the latest period by exact date.
  static void Parte(krwtest::TestTransaction& tx, int empresa, int estab, int sind, double capital) {
    tx.Insert("ESTABSIND", {{"CODIGOEMPRESA", empresa},
                            {"CODIGOESTAB", estab},
                            {"CODIGOSIND", sind},
                            {"DATAINICIAL", rtl::EncodeDate(2024, 1, 1)},
                            {"CAPITALSOCIAL", capital}});
  }
  static void Dados(krwtest::TestTransaction& tx) {
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Alfa"}});
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 2}, {"NOMEEMPRESA", "Beta"}});
    tx.Insert("SINDICATO", {{"CODIGOSIND", 1}, {"NOMESIND", "Comércio"}});
    tx.Insert("SINDICATO", {{"CODIGOSIND", 2}, {"NOMESIND", "Indústria"}});
    Estab(tx, 1, 1, 1000, rtl::Variant());
    Estab(tx, 1, 2, 500, rtl::Variant());
    Estab(tx, 2, 1, 300, rtl::EncodeDate(2023, 12, 31));
    // Establishment 1 of both companies gets a period; 1.2 gets none and so reaches the listing
    // through the half of the statement for unconfigured establishments.
    for (int e : {1, 2})
      tx.Insert("ESTABCONTRIBSINDPER",
                {{"CODIGOEMPRESA", e}, {"CODIGOESTAB", 1}, {"DATAINICIAL", rtl::EncodeDate(2024, 1, 1)}});
    // The two shares of 1.1 add up to its capital of 1000.
    Parte(tx, 1, 1, 1, 600);
    Parte(tx, 1, 1, 2, 400);
    Parte(tx, 2, 1, 1, 300);
  }
  // Supplies 31/01/2024 as the date unless the test passes its own.
  static krwhost::RunResult Rodar(const krwtest::ParamValues& p) {
    krwtest::ParamValues todos = p;
    if (std::none_of(p.begin(), p.end(), [](const auto& v) { return v.first == "pDataEmissao"; }))
      todos.push_back({"pDataEmissao", "31/01/2024"});
    return krwtest::RunReport("krolOREstabSind", std::string(), todos);
  }
};

TEST_F(EstabSindSimples, CompaniesEstablishmentsAndUnionLines) {
  krwtest::TestTransaction tx;
  Dados(tx);
  auto r = Rodar({});
  // Company 1 prints 8, then 9 with two union lines, then 9 with one; 11 separates it from company
  // 2, and nothing follows the last line.
  EXPECT_EQ(Secoes(r), (std::vector<int>{8, 9, 10, 10, 9, 10, 11, 8, 9, 10}));
  // The company figure is the sum of its establishments: 1000 + 500 for company 1.
  EXPECT_EQ(Textos(r, 8, "etqCapitalEmpresa"), (Linhas{"1.500,00", "300,00"}));
  EXPECT_EQ(Textos(r, 9, "etqCapitalEstab"), (Linhas{"1.000,00", "500,00", "300,00"}));
  // An establishment without configuration: one line, no name, no share.
  EXPECT_EQ(Textos(r, 10, "etqCodigoSind"), (Linhas{"1", "2", "Sem sindicato configurado", "1"}));
  EXPECT_EQ(Textos(r, 10, "etqNomeSind"), (Linhas{"Comércio", "Indústria", "", "Comércio"}));
  EXPECT_EQ(Textos(r, 10, "etqCapitalSind"), (Linhas{"600,00", "400,00", "", "300,00"}));
}

// Covers the active filter, a missing short name and a selection that matches nothing.
TEST_F(EstabSindSimples, ActiveFilterAndEmptyResult) {
  krwtest::TestTransaction tx;
  Dados(tx);
  // Establishment 2.1 closed on 31/12/2023, before the report date, so company 2 disappears. With
  // one company left there is no separator either.
  auto r = Rodar({{"pFiltrarBaixados", "1"}});
  EXPECT_EQ(Textos(r, 9, "etqEstab"), (Linhas{"1 - Estab 1.1 (E1)  CNPJ: ", "2 - Estab 1.2 (E2)  CNPJ: "}));
  EXPECT_TRUE(Textos(r, 11, "etqSeparador").empty());
  // Without a short name, no empty parentheses.
  tx.Exec("UPDATE ESTAB SET APELIDOESTAB = NULL WHERE CODIGOESTAB = 2");
  EXPECT_EQ(Textos(Rodar({{"pFiltrarBaixados", "1"}}), 9, "etqEstab"),
            (Linhas{"1 - Estab 1.1 (E1)  CNPJ: ", "2 - Estab 1.2  CNPJ: "}));
  // Union 2 is bound to company 1 alone, so asking for it in company 2 yields no rows and the run
  // ends before printing any section.
  r = Rodar({{"pCodigoSind", "2"}, {"pCodigoEmpresa", "2"}});
  EXPECT_TRUE(Secoes(r).empty());
}

}  // namespace
