// The employments of each person, loaded for a whole payroll or for the
// persons of a run's companies.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "TestDatabase.h"
#include "db/Kutilinclusao.h"
#include "payroll/Kmultiplosvinculos.h"
#include "rtl/DateUtils.h"

namespace {

using rtl::EncodeDate;

class MultiplosVinculosTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(); }

  void SetUp() override {
    for (int e : {1, 2, 3}) {
      tx.Insert("EMPRESA", {{"CODIGOEMPRESA", e}, {"NOMEEMPRESA", "Empresa " + std::to_string(e)},
                            {"INSCRFEDERAL", "0000000000000" + std::to_string(e)}});
      tx.Insert("PERIODOCALCULO",
                {{"CODIGOEMPRESA", e}, {"CODIGOPERCALCULO", 202401}, {"CODIGOTIPOCALC", 1}, {"COMPET", EncodeDate(2024, 1, 1)}});
    }
    tx.InsertRows("FUNCIONARIO", {"CODIGOFUNC", "NOMEFUNC", "INSCRFEDERAL"},
                  {{10, "Ana", "111"}, {20, "Bia", "222"}, {30, "Caio", "333"}});
    // Ana: companies 1 and 2; Bia: twice in company 3; Caio: company 1 and a
    // contract in company 3 without events in the competence.
    Contrato(1, 1, 10);
    Contrato(2, 5, 10);
    Contrato(3, 7, 20);
    Contrato(3, 8, 20);
    Contrato(1, 2, 30);
    Contrato(3, 9, 30);
    for (auto [e, c] : {std::pair{1, 1}, {2, 5}, {3, 7}, {3, 8}, {1, 2}})
      tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", e}, {"CODIGOPERCALCULO", 202401}, {"CODIGOFUNCCONTR", c},
                                  {"CODIGOEVENTO", 1}, {"VALOREVENTO", 100}});
    // Caio declares an employment outside the payroll.
    tx.Insert("MULTIPLOVINCULO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 2}, {"COMPET", EncodeDate(2024, 1, 1)},
                                  {"SEQ", 1}, {"NOMEEMPRESA", "Fora"}, {"ORDEMCALCULO", 1}});
  }

  void Contrato(int empresa, int contrato, int func) {
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", contrato}, {"CODIGOFUNC", func},
                               {"NOMEFUNC", "Fulano"}, {"DATAADM", EncodeDate(2020, 1, 1)}});
  }

  // (person, company, contract) of every employment loaded.
  std::set<std::tuple<std::string, int, int>> Carregar(std::string_view empresas) {
    Kmultiplosvinculos::TkMultiplosVinculosRelacaoCalculo mv;
    mv.CarregaMultiplosVinculos(1, 202401, empresas);
    std::set<std::tuple<std::string, int, int>> r;
    auto& ds = mv.DataSet();
    for (ds.First(); !ds.Eof(); ds.Next())
      r.emplace(ds.FieldByName("INSCRFEDERAL").AsString(), ds.FieldByName("CODIGOEMPRESA").AsInteger(),
                ds.FieldByName("CODIGOFUNCCONTR").AsInteger());
    return r;
  }

  krwtest::TestTransaction tx;
};

TEST_F(MultiplosVinculosTest, ASelectionKeepsItsPersonsWithTheirEmploymentsInEveryCompany) {
  using E = std::set<std::tuple<std::string, int, int>>;
  const E ana = {{"111", 1, 1}, {"111", 2, 5}}, bia = {{"222", 3, 7}, {"222", 3, 8}},
          caio = {{"333", 0, 0}, {"333", 1, 2}};
  auto uniao = [](std::initializer_list<E> es) {
    E r;
    for (const auto& e : es) r.insert(e.begin(), e.end());
    return r;
  };
  EXPECT_EQ(Carregar(""), uniao({ana, bia, caio}));
  EXPECT_EQ(Carregar("1"), uniao({ana, caio}));
  EXPECT_EQ(Carregar("2"), ana);  // Ana's company-1 employment comes with her
  // Caio's contract in company 3 has no events: he is a person of company 3,
  // with his employments of the competence.
  EXPECT_EQ(Carregar("3"), uniao({bia, caio}));
  EXPECT_EQ(Carregar("2;3"), uniao({ana, bia, caio}));
  EXPECT_EQ(Carregar("5..9"), E{});
  EXPECT_THROW(Carregar("1 or 1=1"), Kutilinclusao::EFiltroInvalido);
}

}  // namespace
