// The sample's typed rows that hang on a rule beside the payroll's taxes: a
// salary advance is discounted by the monthly payroll of its competence and
// the transport voucher is discounted once, by the monthly payroll.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "TabelasFolha.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"

namespace {

using namespace tabelasfolha;

class RegrasAmostra : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }

  static int Contar(const std::string& sql) { return Kutildb::ExecutarSQL(sql)->Fields(0).AsInteger(); }
};

// An advance period pays the advances; the monthly payroll of the same
// competence discounts each contract's advances (event 1941), nothing else
// of the advance period repeats there.
TEST_F(RegrasAmostra, TheMonthlyPayrollDiscountsTheAdvancesOfItsCompetence) {
  using Chave = std::tuple<int, std::string, int>;  // company, competence, contract
  std::map<Chave, std::pair<Cents, Cents>> adiantamentos;  // paid, discounted
  auto ds = Kutildb::ExecutarSQL(
      "SELECT C.CODIGOEMPRESA, CAST(P.COMPET AS VARCHAR(10)) COMPET, C.CODIGOFUNCCONTR, P.CODIGOTIPOCALC, "
      "C.CODIGOEVENTO, C.VALOREVENTO FROM CALCULOEVENTO C JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = "
      "C.CODIGOEMPRESA AND P.CODIGOPERCALCULO = C.CODIGOPERCALCULO WHERE C.CODIGOEVENTO IN (1940, 1941) "
      "AND C.CODIGOEMPRESA IN (1, 2)");
  for (ds->First(); !ds->Eof(); ds->Next()) {
    auto& [pago, descontado] = adiantamentos[{ds->FieldByName("CODIGOEMPRESA").AsInteger(),
                                              ds->FieldByName("COMPET").AsString(),
                                              ds->FieldByName("CODIGOFUNCCONTR").AsInteger()}];
    const Cents v = Centavos(ds->FieldByName("VALOREVENTO").AsFloat());
    const bool adiantamento = ds->FieldByName("CODIGOEVENTO").AsInteger() == 1940;
    EXPECT_EQ(ds->FieldByName("CODIGOTIPOCALC").AsInteger(), adiantamento ? 2 : 1);
    (adiantamento ? pago : descontado) += v;
  }
  // February 2024: 40% of 1.800,00, 2.117,45 and 2.355,45.
  EXPECT_EQ(adiantamentos[(Chave{1, "2024-02-01", 1})].first, 72000);
  EXPECT_EQ(adiantamentos[(Chave{1, "2024-02-01", 2})].first, 84698);
  EXPECT_EQ(adiantamentos[(Chave{2, "2024-02-01", 3})].first, 94218);
  for (const auto& [chave, v] : adiantamentos)
    EXPECT_EQ(v.first, v.second) << std::get<0>(chave) << "/" << std::get<2>(chave) << " " << std::get<1>(chave);
  // The voucher's discount is the monthly payroll's alone: no period of
  // another kind carries an event the voucher list reads.
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM CALCULOEVENTO C JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO "
                   "JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = C.CODIGOEMPRESA AND P.CODIGOPERCALCULO = "
                   "C.CODIGOPERCALCULO WHERE E.CODIGOESTRUT STARTING WITH '01.01.17' AND P.CODIGOTIPOCALC <> 1"),
            0);
  EXPECT_GT(Contar("SELECT COUNT(*) FROM CALCULOEVENTO C JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO "
                   "WHERE C.CODIGOEVENTO = 101 AND E.CODIGOESTRUT = '01.01.17.02'"),
            0);
}

}  // namespace
