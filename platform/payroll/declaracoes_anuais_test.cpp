// The helpers the annual returns lean on: the inclusion list FilterInterval
// reads, a column's values collected from a dataset, the digit mask of the
// PIS number and the data dictionary's captions.
#include <gtest/gtest.h>

#include <string>

#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/Exception.h"

namespace {

using rtl::Variant;

TEST(MontarInclusao, ListFeedsFilterIntervalAsQuotedTexts) {
  const Variant codigos = rtl::VarArrayOf({"11222333000181", "O'Brien", 42});
  const std::string lista = Kutil::MontarInclusao(codigos);
  EXPECT_EQ(lista, "11222333000181;O'Brien;42");
  // The quote inside a code stays inside its literal: it ends nothing.
  EXPECT_EQ(Kutilinclusao::FilterInterval("r.InscrEstab", lista, 2, true, 1),
            " AND (r.InscrEstab IN ('11222333000181','O''Brien','42'))");
  EXPECT_EQ(Kutil::MontarInclusao(Variant()), "");
  EXPECT_EQ(Kutil::MontarInclusao(Variant("7")), "7");
  // A code that would read as two codes or as an interval is refused.
  EXPECT_THROW(Kutil::MontarInclusao(rtl::VarArrayOf({"1;2"})), rtl::Exception);
  EXPECT_THROW(Kutil::MontarInclusao(rtl::VarArrayOf({"1..9"})), rtl::Exception);
}

TEST(KMaskDoFormatText, DigitsFillTheNinesAndNothingIsCut) {
  struct Caso {
    const char* mascara;
    double numero;
    const char* esperado;
  } casos[] = {
      {"999.99999.99.9", 12000000000, "120.00000.00.0"},
      {"999.99999.99.9", 12345678901, "123.45678.90.1"},
      {"999.99999.99.9", 5, "000.00000.00.5"},
      {"999.99999.99.9", 0, "000.00000.00.0"},
      {"99-9", 123456, "12345-6"},  // more digits than nines keep all of them in front
      {"(99)", 7.9, "(07)"},         // the fraction is dropped, never rounded up
  };
  for (const auto& c : casos)
    EXPECT_EQ(Krolsfuncoes_u::kMaskDoFormatText(c.mascara, c.numero), c.esperado) << c.numero;
}

class DicionarioDb : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  krwtest::TestTransaction tx;
};

TEST_F(DicionarioDb, CaptionsByDictionaryNameAndFieldTies) {
  // The sample has its own caption for this value: the test sets the one it reads.
  tx.Exec("UPDATE OR INSERT INTO DICIONARIOVALOR (NOMEDICIONARIO, VALOR, CAPTION) "
          "VALUES ('STATUSQUALIF', '1', 'Válido') MATCHING (NOMEDICIONARIO, VALOR)");
  EXPECT_EQ(Krolsfuncoes_u::PegarNomeValores("Parentesco", Variant("03")), "Pai/Mãe");
  EXPECT_EQ(Krolsfuncoes_u::PegarNomeValores("PARENTESCO", Variant("22")),
            "Ex-cônjuge que Receba Pensão de Alimentos");
  EXPECT_EQ(Krolsfuncoes_u::PegarNomeValores("Parentesco", Variant("99")), "99");  // no caption: the value
  EXPECT_EQ(Krolsfuncoes_u::PegarNomeValores("Parentesco", Variant::Null()), "");
  EXPECT_EQ(Krolsfuncoes_u::PegarNomeValores("StatusQualif", Variant(1)), "Válido");

  // A field is read as the dictionary it was tied to, by column name.
  auto ds = Kutildb::ExecutarSQL(
      "SELECT CAST('01' AS VARCHAR(2)) GRAU, CAST(1 AS INTEGER) SITUACAO FROM RDB$DATABASE");
  auto& dic = Krolsfuncoes_u::Dicionario();
  EXPECT_EQ(dic.PegarNomeValores(ds->FieldByName("GRAU"), Variant("01")), "01");
  dic.DefinirCampo(ds->FieldByName("GRAU"), "Parentesco");
  dic.DefinirCampo(ds->FieldByName("SITUACAO"), "STATUSQUALIF");
  EXPECT_EQ(dic.PegarNomeValores(ds->FieldByName("GRAU"), Variant("01")), "Filho/Filha");
  EXPECT_EQ(dic.PegarNomeValores(ds->FieldByName("SITUACAO"), Variant(1)), "Válido");
}

TEST_F(DicionarioDb, GetFieldRecordValuesCollectsEveryRow) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT VALOR FROM DICIONARIOVALOR WHERE NOMEDICIONARIO = 'Parentesco' AND VALOR IN ('01', '02', '03') "
      "ORDER BY VALOR");
  Variant valores;
  Kutildb::GetFieldRecordValues(*ds, valores, "VALOR");
  ASSERT_TRUE(valores.IsArray());
  EXPECT_EQ(Kutil::MontarInclusao(valores), "01;02;03");
  auto vazio = Kutildb::ExecutarSQL("SELECT VALOR FROM DICIONARIOVALOR WHERE 1 = 0");
  Kutildb::GetFieldRecordValues(*vazio, valores, "VALOR");
  EXPECT_EQ(Kutil::MontarInclusao(valores), "");
}

}  // namespace
