// The FGTS balance per contract when a run names its contracts first: a range
// read must give each contract its own deposits, no more and none twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDatabase.h"
#include "payroll/Krolofgtsfunc_u.h"
#include "rtl/DateUtils.h"

namespace {

using rtl::EncodeDate;
using rtl::Variant;

class FGTSFunc : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(); }
  void Deposito(int contrato, rtl::TDateTime data, int tipo, double valor) {
    tx.Insert("DEBITOFGTSFUNC", {{"CODIGOEMPRESA", 981},
                                 {"CODIGOFUNCCONTR", contrato},
                                 {"DATALCTOCTR", Variant(data)},
                                 {"TIPOFGTS", tipo},
                                 {"VALORCREDITO", valor}});
  }
  // The balances, month by month, from January 2024 to the issue date.
  static std::vector<double> Saldos(Krolofgtsfunc_u::TrolOFGTSFunc& g, int contrato, rtl::TDateTime emissao) {
    std::vector<double> s;
    for (const auto& item : g.GerarFGTS(981, contrato, 1, EncodeDate(2024, 1, 10), 0, emissao)) s.push_back(item.Saldo);
    return s;
  }
  krwtest::TestTransaction tx;
};

TEST_F(FGTSFunc, EachContractItsOwnDepositsFromARangeRead) {
  // 5 and 7 are named; 6, between them, is not and has rows of its own.
  Deposito(5, EncodeDate(2023, 12, 1), 1, 50);  // before its first month: left out
  Deposito(5, EncodeDate(2024, 1, 1), 1, 100);
  Deposito(5, EncodeDate(2024, 2, 1), 1, 100);
  Deposito(5, EncodeDate(2024, 2, 20), 2, 40);  // a 13th in the same month
  Deposito(5, EncodeDate(2024, 4, 1), 1, 100);  // after the issue month: left out
  Deposito(6, EncodeDate(2024, 1, 1), 1, 7);
  Deposito(7, EncodeDate(2024, 3, 1), 1, 30);
  const auto emissao = EncodeDate(2024, 3, 15);

  Krolofgtsfunc_u::TrolOFGTSFunc g;
  // 7 asked alone first, then named with the others: not counted twice.
  EXPECT_EQ(Saldos(g, 7, emissao), (std::vector<double>{0, 0, 30}));
  g.Antecipar(981, {7, 5}, 1, emissao);
  EXPECT_EQ(Saldos(g, 5, emissao), (std::vector<double>{100, 240, 240}));
  EXPECT_EQ(Saldos(g, 7, emissao), (std::vector<double>{0, 0, 30}));
  EXPECT_EQ(Saldos(g, 6, emissao), (std::vector<double>{7, 7, 7}));
  EXPECT_EQ(Saldos(g, 8, emissao), (std::vector<double>{0, 0, 0}));  // no rows at all
  // Another issue month is another read: April's deposit now counts.
  EXPECT_EQ(Saldos(g, 5, EncodeDate(2024, 4, 30)), (std::vector<double>{100, 240, 240, 340}));
}

}  // namespace
