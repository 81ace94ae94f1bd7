// The 13th salary's employer-share look-ups: the twelfths of event 5043's
// base, the apportionment company of a month and the calculator's relief
// rules by month.
#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "payroll/Krolcalculoinssreceita.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace {

using rtl::EncodeDate;
using rtl::TkWordArray;

TEST(AvosNaCompet, OneDigitPerMonthJanuaryFirst) {
  struct Caso {
    double base;
    TkWordArray avos;
  } casos[] = {
      {111000000000.0, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {11.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
      {123.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3}},
      {300000000001.99, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},  // the cents are not months
      {0.0, TkWordArray(12, 0)},
  };
  for (const auto& k : casos) EXPECT_EQ(Krolsfuncoes_u::ConverterDoubleParaAvosNaCompet(k.base), k.avos) << k.base;
  for (double errada : {4.0, 100000000090.0, -1.0, 1000000000000.0}) {
    EXPECT_THROW(Krolsfuncoes_u::ConverterDoubleParaAvosNaCompet(errada), rtl::Exception) << errada;
  }
}

// The employer's rate is the company's GPS table in force at the date (a
// household employer's 8 %), the register's 20 % without a table, none for
// the sizes that pay no employer share.
TEST(PercParteEmpresa, TheGPSTableInForceAtTheDate) {
  krwtest::OpenTestDatabase();
  krwtest::TestTransaction tx;
  tx.InsertRows("GPS", {"CODIGOEMPRESA", "CODIGOTABGPS", "DATAINICIAL", "PERCPARTEEMP"},
                {{77, 1, EncodeDate(2023, 1, 1), 8.0}, {77, 1, EncodeDate(2024, 6, 1), 12.0}, {77, 2, EncodeDate(2024, 1, 1), 15.0}});
  struct Caso {
    int empresa, porte;
    rtl::TDateTime data;
    double perc;
  } casos[] = {
      {77, 1, EncodeDate(2024, 3, 31), 8},   // the 2023 row; table 2 is another table
      {77, 1, EncodeDate(2024, 6, 30), 12},  // the row from June on
      {78, 1, EncodeDate(2024, 3, 31), 20},  // no GPS table: the register's rate
      {77, 2, EncodeDate(2024, 3, 31), 0},   // a size without employer share
  };
  for (const auto& c : casos)
    EXPECT_DOUBLE_EQ(Krolsfuncoes_u::PegarPercParteEmpresa(c.empresa, 1, c.data, 0, c.porte, "", false), c.perc)
        << c.empresa << " " << c.porte << " " << rtl::DateToStr(c.data);
}

TEST(UltimoRateioCompet, TheApportionmentInForceAtTheMonthsEnd) {
  krwtest::OpenTestDatabase();
  krwtest::TestTransaction tx;
  tx.Exec("DELETE FROM FUNCRATEIO WHERE CODIGOEMPRESA = 2 AND CODIGOFUNCCONTR = 3");
  tx.Insert("FUNCRATEIO", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", 3}, {"DATAINICIAL", EncodeDate(2024, 3, 1)}, {"CODIGOOUTEMP", 920}});
  tx.Insert("FUNCRATEIO", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", 3}, {"DATAINICIAL", EncodeDate(2024, 5, 20)}, {"CODIGOOUTEMP", 921}});
  EXPECT_EQ(Krolsfuncoes_u::PegarUltimoRateioCompet(2, 3, EncodeDate(2024, 2, 1)), 0);
  EXPECT_EQ(Krolsfuncoes_u::PegarUltimoRateioCompet(2, 3, EncodeDate(2024, 4, 1)), 920);
  EXPECT_EQ(Krolsfuncoes_u::PegarUltimoRateioCompet(2, 3, EncodeDate(2024, 5, 1)), 921);  // from the 20th on
  EXPECT_EQ(Krolsfuncoes_u::PegarUltimoRateioCompet(2, 4, EncodeDate(2024, 5, 1)), 0);
}

// Company 2 of size 2 from January 2024 and of relief size 11 from June;
// 30% of every month's revenue substituted, May's with annex IV revenue too.
class Calculadora13 : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase();
    tx = std::make_unique<krwtest::TestTransaction>();
    for (auto [data, porte] : {std::pair{EncodeDate(2024, 1, 1), 2}, std::pair{EncodeDate(2024, 6, 1), 11}}) {
      tx->Insert("CFGEMPRESAROLOPCAO", {{"CODIGOEMPRESA", 2}, {"DATAINICIAL", data}, {"OPCAO", "PorteEmp"},
                                        {"VALOR", std::to_string(porte)}, {"DATAOPCAO", data}, {"PORTEEMP", porte}, {"QUEBRAGPS", 3}});
    }
    for (int m = 2; m <= 12; ++m) {
      tx->Insert("RECEITAEMPRESA", {{"CODIGOEMPRESA", 2}, {"COMPET", EncodeDate(2024, m, 1)}, {"RECEITATOTAL", 100000.0},
                                    {"RECEITASUBSTITUIDA", 30000.0}, {"RECEITAANEXOIV", m == 5 ? 25000.0 : 0.0}});
    }
  }
  Krolcalculoinssreceita::TkrolOCalculoINSSReceita Calc(rtl::TDateTime compet) {
    Krolcalculoinssreceita::TkrolOCalculoINSSReceita c;
    c.SetCodigoEmpresa(2);
    c.SetCompet(compet);
    c.SetPorteEmpresa(Krolsfuncoes_u::PegarPorteEmp(2, compet));
    c.Configurar();
    return c;
  }
  std::unique_ptr<krwtest::TestTransaction> tx;
};

TEST_F(Calculadora13, ReliefBySizeAndRevenueOfTheMonth) {
  auto c = Calc(EncodeDate(2024, 8, 1));
  EXPECT_TRUE(c.Desonerada(0, 11, EncodeDate(2024, 7, 1)));
  EXPECT_FALSE(c.Desonerada(0, 2, EncodeDate(2024, 7, 1)));   // not a relief size
  EXPECT_FALSE(c.Desonerada(0, 11, EncodeDate(2024, 1, 1)));  // no revenue row: nothing substituted
  EXPECT_FALSE(c.PerdeuDesoneracao());
  EXPECT_FALSE(c.DesenquatramentoSimples());
  EXPECT_TRUE(c.TemAtividadeConcomitantes(EncodeDate(2024, 5, 1)));
  EXPECT_FALSE(c.TemAtividadeConcomitantes(EncodeDate(2024, 6, 1)));
  // Before June: no month of the year under relief, size 2.
  auto antes = Calc(EncodeDate(2024, 4, 1));
  EXPECT_TRUE(antes.PerdeuDesoneracao());
  EXPECT_TRUE(antes.DesenquatramentoSimples());
}

TEST_F(Calculadora13, EmployerShareSplitByMonthBetweenAdmissionAndTermination) {
  auto c = Calc(EncodeDate(2024, 8, 1));
  const TkWordArray avos{1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
  // 8 twelfths of 800: 100 each; June to August relieved (20% x 0.7), January
  // to May of size 2 (no employer share).
  EXPECT_NEAR(c.CalcPorOpcaoEmpresaPropPorMes(8, 800, 0.7, EncodeDate(2020, 1, 1), 0, avos, true, false, false, 0), 42.0, 1e-9);
  // Terminated in July: August does not count; admitted in July: June neither.
  EXPECT_NEAR(c.CalcPorOpcaoEmpresaPropPorMes(8, 800, 0.7, EncodeDate(2020, 1, 1), EncodeDate(2024, 7, 10), avos, true, false,
                                              false, 0),
              28.0, 1e-9);
  EXPECT_NEAR(c.CalcPorOpcaoEmpresaPropPorMes(8, 800, 0.7, EncodeDate(2024, 7, 3), 0, avos, true, false, false, 0), 28.0, 1e-9);
  // One month's share: the month's factor when it holds a twelfth.
  EXPECT_NEAR(c.CalcularPropCompetencia(100, EncodeDate(2024, 7, 1), avos), 70.0, 1e-9);
  EXPECT_EQ(c.CalcularPropCompetencia(100, EncodeDate(2024, 9, 1), avos), 0.0);
}

}  // namespace
