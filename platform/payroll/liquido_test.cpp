// The net listings' services: the quotation, a contract's bank data, the
// base formatter and the salary-export statements, on rows each test inserts.
#include <gtest/gtest.h>

#include <string>

#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Krolsqlexportsal.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace {

using rtl::EncodeDate;
using rtl::Variant;

// The database is opened once for the suite, before the first fixture object exists. The
// transaction is a member, so each test gets its own, and it needs that open database when it is
// constructed.
class LiquidoServicos : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(); }
  krwtest::TestTransaction tx;
};

TEST_F(LiquidoServicos, QuotationOfTheDayOrRefusal) {
  tx.Insert("COTACAO", {{"CODIGOMOEDA", 77}, {"DATACOTACAO", Variant(EncodeDate(2024, 3, 1))}, {"VALORCOTACAO", 4.25}});
  EXPECT_DOUBLE_EQ(Krolsfuncoes_u::PegarCotacao(77, EncodeDate(2024, 3, 1)), 4.25);
  // Only the exact day counts: the quotation of 01/03 is not carried over to 02/03. FAIL leaves
  // the test without throwing, so the catch below cannot hide a missing refusal.
  try {
    Krolsfuncoes_u::PegarCotacao(77, EncodeDate(2024, 3, 2));
    FAIL() << "no refusal";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Não existe cotação para 02/03/2024");
  }
}

TEST_F(LiquidoServicos, BankDataOfAContract) {
  tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 981}, {"NOMEEMPRESA", "Fixture"}});
  tx.Insert("AGENCIA", {{"CODIGOBANCO", "901"}, {"NUMEROAGENCIA", "77"}, {"DIGITOAGENCIA", "X"}});
  // A null pointer stands for a NULL column.
  struct Caso {
    int contrato;
    const char *banco, *agencia, *conta, *digito;
    std::string texto;
  };
  // The branch digit comes from AGENCIA: 901/77 has a row and gives 77-X, while 902/12 has none
  // and is shown without a digit. Missing parts are left out of the text, but without a bank
  // nothing is given, even with branch and account filled in.
  for (const Caso& c : {Caso{1, "901", "77", "555", "6", "Banco: 901 Ag.: 77-X C/C: 555-6"},
                        Caso{2, "902", "12", "9", nullptr, "Banco: 902 Ag.: 12 C/C: 9"},
                        Caso{3, "901", nullptr, nullptr, nullptr, "Banco: 901"},
                        Caso{4, nullptr, "77", "1", "1", ""}}) {
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 981},
                               {"CODIGOFUNCCONTR", c.contrato},
                               {"CODIGOFUNC", 1},
                               {"NOMEFUNC", "X"},
                               {"DATAADM", Variant(EncodeDate(2020, 1, 1))},
                               {"CODIGOBANCO", c.banco ? Variant(c.banco) : Variant::Null()},
                               {"NUMEROAGENCIA", c.agencia ? Variant(c.agencia) : Variant::Null()},
                               {"NUMEROCONTA", c.conta ? Variant(c.conta) : Variant::Null()},
                               {"DIGITOCONTA", c.digito ? Variant(c.digito) : Variant::Null()}});
    EXPECT_EQ(Krolsfuncoes_u::RetornarDadosBancariosContrato(981, c.contrato), c.texto) << c.contrato;
  }
  EXPECT_EQ(Krolsfuncoes_u::RetornarDadosBancariosContrato(981, 99), "");
}

// Kind "2" reads the value as minutes: 450 is 07:30, or 7.5 hours with the centesimal flag "1". A
// zero base gives an empty text instead of 0,00.
TEST(LiquidoFormatos, BaseAsMoneyOrHours) {
  const auto& m = Krolsfuncoes_u::Mask;
  EXPECT_EQ(Krolsfuncoes_u::GetBaseEvent(1, 0, 1234.5, "01", "30", "1", "0", false, m, false, true), "1.234,50");
  EXPECT_EQ(Krolsfuncoes_u::GetBaseEvent(1, 0, 450, "01", "30", "2", "0", false, m, false, true), "07:30");
  EXPECT_EQ(Krolsfuncoes_u::GetBaseEvent(1, 0, 450, "01", "30", "2", "1", false, m, false, true), "07,50");
  EXPECT_EQ(Krolsfuncoes_u::GetBaseEvent(1, 0, 0, "01", "30", "1", "0", false, m, false, true), "");
}

TEST_F(LiquidoServicos, AgreementPeriodsByPaymentForm) {
  tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 982}, {"NOMEEMPRESA", "Fixture"}});
  // The periods differ by month, so the COMPET that comes back tells which row a statement chose.
  auto periodo = [&](int codigo, int tipo, int dissidio, int integrado, rtl::TDateTime compet) {
    tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 982},
                                 {"CODIGOPERCALCULO", codigo},
                                 {"CODIGOTIPOCALC", tipo},
                                 {"COMPET", Variant(compet)},
                                 {"CODIGOSINDDISSIDIOEMP", dissidio},
                                 {"INTEGRADOFOLHA", integrado}});
  };
  periodo(202418, 7, 1, 1, EncodeDate(2024, 3, 1));
  periodo(202419, 7, 1, 0, EncodeDate(2024, 4, 1));
  periodo(202417, 1, 0, 0, EncodeDate(2024, 3, 1));
  using Krolsqlexportsal::TkrolSQLExportSal;
  // Values are bound by position, so their order in VarArrayOf must follow the statement's
  // parameters. "-" stands for no row.
  auto compet = [](const std::string& sql, const Variant& valores) {
    auto ds = Kutildb::ExecutarSQL(sql, valores);
    return ds->Eof() ? std::string("-") : rtl::DateToStr(ds->FieldByName("COMPET").AsDateTime());
  };
  const std::string dissidio = TkrolSQLExportSal::PegarSqlDissidioPeriodoCalculoIntegrado();
  // Payment form 5 selects the period integrated into the payroll, March, and form 3 the one that
  // is not, April. Agreement 2 has no period.
  EXPECT_EQ(compet(dissidio, rtl::VarArrayOf({982, 1, 7, 5})), "01/03/2024");
  EXPECT_EQ(compet(dissidio, rtl::VarArrayOf({982, 1, 7, 3})), "01/04/2024");
  EXPECT_EQ(compet(dissidio, rtl::VarArrayOf({982, 2, 7, 5})), "-");
  const std::string mesmaCompet = TkrolSQLExportSal::PegarSqlMesmaCompetPeriodoCalculoIntegrado();
  // The extra value names a period whose COMPET must match. 202417 is March, so form 5 finds the
  // integrated March period, while form 3 finds none because its only candidate is April.
  EXPECT_EQ(compet(mesmaCompet, rtl::VarArrayOf({982, 1, 7, 5, 202417})), "01/03/2024");
  EXPECT_EQ(compet(mesmaCompet, rtl::VarArrayOf({982, 1, 7, 3, 202417})), "-");
}

}  // namespace
