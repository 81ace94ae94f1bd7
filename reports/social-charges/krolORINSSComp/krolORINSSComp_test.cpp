// The INSS compensation statement: what each compensation adds to its
// establishment's balance, and the closing total whatever its sign.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using Textos = std::vector<std::string>;

Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  return krwtest::TextosDoObjeto(r.Document, secao, nome);
}

class INSSComp : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  void Comp(krwtest::TestTransaction& tx, int estab, int codigo, double orig, int realiz) {
    tx.Insert("INSSCOMP", {{"CODIGOEMPRESA", 2}, {"CODIGOESTAB", estab}, {"CODIGOINSSCOMP", codigo},
                           {"DESCRINSSCOMP", "Teste"}, {"VALORORIG", orig}, {"COMPENSREALIZ", realiz}});
  }
  void Det(krwtest::TestTransaction& tx, int estab, int codigo, int mes, double saldo, double comp) {
    tx.Insert("INSSCOMPDET", {{"CODIGOEMPRESA", 2}, {"CODIGOESTAB", estab}, {"CODIGOINSSCOMP", codigo},
                              {"COMPETCOMP", rtl::EncodeDate(2024, mes, 1)}, {"TIPOGPS", 1}, {"VALORCOMP", comp},
                              {"SALDOCORRIG", saldo}, {"SALDOCOMPCORRIG", comp}});
  }
  Textos Totais() {
    auto r = krwtest::RunReport("krolORINSSComp", std::string(), {{"pCodigoEmpresa", "2"}});
    Textos out;
    const auto r5 = Objeto(r, 9, "etqR5"), r6 = Objeto(r, 9, "etqR6");
    for (size_t i = 0; i < r5.size(); ++i)
      if (r5[i] == "Total Saldo:") out.push_back(r6[i]);
    return out;
  }
};

TEST_F(INSSComp, BalancesByEstablishment) {
  krwtest::TestTransaction tx;
  Comp(tx, 1, 1, 300.00, 0);  // no detail: its starting amount
  Comp(tx, 1, 2, 900.00, 0);  // detail: what remains after the last competence
  Det(tx, 1, 2, 1, 900.00, 100.00);
  Det(tx, 1, 2, 2, 800.00, 150.00);
  Comp(tx, 1, 3, 500.00, 1);  // done: prints its detail, adds nothing
  Det(tx, 1, 3, 1, 500.00, 200.00);
  Comp(tx, 3, 4, 40.00, 0);  // a second establishment: its own total
  EXPECT_EQ(Totais(), (Textos{"950,00", "40,00"}));
}

TEST_F(INSSComp, ANegativeClosingBalancePrints) {
  krwtest::TestTransaction tx;
  Comp(tx, 1, 1, 100.00, 0);
  Det(tx, 1, 1, 1, 100.00, 130.00);  // compensated beyond the balance
  EXPECT_EQ(Totais(), Textos{"-30,00"});
}

}  // namespace
