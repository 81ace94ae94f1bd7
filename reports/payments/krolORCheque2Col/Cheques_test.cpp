// The cheques (both forms) through the host path, on fixture cheques of a
// company of their own (99), and the amount in words they print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageLayout.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "TextosPagamento.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"

namespace {

using krwtest::ParamValues;
using Textos = std::vector<std::string>;

// The texts one named object printed in a section, in a list with one entry per printing, so its
// size also shows how often the object appeared.
Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  return krwtest::TextosDoObjeto(r.Document, secao, nome);
}

// Shared setup for the report tests: each opens the sample database, adds cheques inside its own
// transaction and runs a report by name. Company 99 ties the two helpers together, since Cheque
// inserts under it and Rodar selects by it.
class Cheques : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  static void Cheque(krwtest::TestTransaction& tx, int numero, double valor, rtl::TDateTime emissao,
                     const std::string& nominal) {
    tx.Insert("CHEQUE", {{"CODIGOEMPRESA", 99},
                         {"CODIGOBANCO", "001"},
                         {"NUMEROAGENCIA", "1234"},
                         {"NUMEROCONTA", "1"},
                         {"NUMEROCHEQUE", numero},
                         {"DATAEMISSAO", emissao},
                         {"VALORCHEQUE", valor},
                         {"NOMINAL", nominal},
                         {"CODIGOMUNIC", 4106902}});
  }
  // The parameters are taken by value, so adding the company leaves the caller's list unchanged.
  static krwhost::RunResult Rodar(const std::string& deliverable, ParamValues p = {}) {
    p.emplace_back("pCodigoEmpresa", "99");
    return krwtest::RunReport(deliverable, std::string{}, p);
  }
};

TEST(ExtensoCheque, UpperCaseWithPaddingUpTo80Characters) {
  // Amounts with cents whose words run from short to past 80 characters.
  bool achou79 = false, achou80 = false;
  // The step gives 301 amounts spread up to three million, and the 77 cents lengthen the words
  // enough to reach both sides of the 80-character limit.
  for (int k = 1; k < 3000000; k += 9973) {
    const double v = k + 0.77;
    const std::string palavras = Pagamentos::ExtensoMinusculo(v);
    const int n = rtl::Length(palavras);
    const std::string texto = Pagamentos::ExtensoCheque(v);
    // At 79 characters one position is left, which still takes a whole three-character step and
    // ends at 82.
    if (n == 79) {
      achou79 = true;
      EXPECT_EQ(texto, rtl::AnsiUpperCase(palavras) + " -.");
      EXPECT_EQ(rtl::Length(texto), 82);
    } else if (n >= 80) {
      achou80 = true;
      EXPECT_EQ(texto, rtl::AnsiUpperCase(palavras));
    } else {
      EXPECT_GE(rtl::Length(texto), 80) << v;
      EXPECT_LE(rtl::Length(texto), 82) << v;
    }
  }
  // Without these two checks the boundary cases could drop out of the sample and the test would
  // still pass.
  EXPECT_TRUE(achou79);
  EXPECT_TRUE(achou80);
  // Accented letters are upper-cased; a negative amount writes its magnitude.
  EXPECT_EQ(rtl::Copy(Pagamentos::ExtensoCheque(1000000), 1, 13), "UM MILHÃO DE ");
  EXPECT_EQ(Pagamentos::ExtensoCheque(-12.5), Pagamentos::ExtensoCheque(12.5));
}

// Three cheques make two lines: cheques 1 and 3 land in column 1 and cheque 2 in column 2, so
// column 2 objects are expected once and column 1 objects twice.
TEST_F(Cheques, TwoPerRowDatesFiguresAndTheOddLastLine) {
  krwtest::TestTransaction tx;
  Cheque(tx, 1, 1234.5, rtl::EncodeDate(2024, 3, 5), "Primeiro");
  Cheque(tx, 2, -80, rtl::EncodeDate(2024, 3, 6), "Segundo");
  Cheque(tx, 3, 10, rtl::EncodeDate(2025, 4, 7), "Terceiro");
  auto r = Rodar("krolORCheque2Col", {{"pDigAno", "2"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Objeto(r, 8, "etiValor1"), (Textos{"R$ 1.234,50", "R$ 10,00"}));
  // The odd last line's second cheque prints nothing at all.
  EXPECT_EQ(Objeto(r, 8, "etiValor2"), (Textos{"R$ -80,00"}));
  EXPECT_EQ(Objeto(r, 8, "etiData1"), (Textos{"Curitiba, 05 de março de 24", "Curitiba, 07 de abril de 25"}));
  EXPECT_EQ(Objeto(r, 8, "etiData2"), (Textos{"Curitiba, 06 de março de 24"}));
  EXPECT_EQ(Objeto(r, 8, "etiNominal2"), (Textos{"Segundo"}));
  EXPECT_EQ(Objeto(r, 8, "linCheque2").size(), 1u);
  // The figure keeps the minus sign of -80, while the words give only the magnitude.
  EXPECT_EQ(Objeto(r, 8, "etiExtenso2")[0].substr(0, 12), "OITENTA REAI");

  // Without pDigAno the year keeps its four digits.
  auto quatro = Rodar("krolORCheque2Col");
  EXPECT_EQ(Objeto(quatro, 8, "etiData1")[0], "Curitiba, 05 de março de 2024");
}

// An amount in words longer than the cheque's line goes on to the next line
// of both forms, never cut ("... E SETENTA E SETE CENTAVOS").
TEST_F(Cheques, LongAmountInWordsWrapsWhole) {
  krwtest::TestTransaction tx;
  Cheque(tx, 1, 2777777.77, rtl::EncodeDate(2024, 3, 5), "Primeiro");
  // Both forms run on the same cheque because each has its own layout to wrap the words in.
  for (const char* d : {"krolORCheque2Col", "krolORChequeUnibanco"}) {
    auto r = Rodar(d);
    ASSERT_FALSE(r.Document.Pages.empty()) << d;
    const krwhost::PageGrid grade = krwhost::LayoutPage(r.Document, r.Document.Pages[0]);
    std::string texto;
    // Rows are joined with line breaks, so each phrase searched for must stand whole within one
    // row. One phrase comes from the reais and the other from the very end, which a cut would
    // lose.
    for (size_t i = 0; i < grade.UsedRows(); ++i) texto += grade.RowText(i) + "\n";
    EXPECT_NE(texto.find("SETENTA E SETE REAIS"), std::string::npos) << d << "\n" << texto;
    EXPECT_NE(texto.find("SETE CENTAVOS"), std::string::npos) << d << "\n" << texto;
  }
}

TEST_F(Cheques, SingleFormAndEmptySelection) {
  {
    // The inner block ends the transaction before the empty runs below, which expect no cheques
    // for company 99.
    krwtest::TestTransaction tx;
    Cheque(tx, 1, 1234.5, rtl::EncodeDate(2024, 3, 5), "Primeiro");
    Cheque(tx, 2, 1, rtl::EncodeDate(2024, 3, 6), "Segundo");
    auto r = Rodar("krolORChequeUnibanco");
    EXPECT_EQ(Objeto(r, 8, "etiData"), (Textos{"05 de março de 2024", "06 de março de 2024"}));
    EXPECT_EQ(Objeto(r, 8, "etiValorCheque")[1].substr(0, 13), "UM REAL -. -.");
  }
  for (const char* d : {"krolORCheque2Col", "krolORChequeUnibanco"}) {
    auto vazio = Rodar(d);
    // The single form prints its date in etiData and the two-column form in etiData1; checking
    // both names lets one loop cover the two forms.
    EXPECT_TRUE(Objeto(vazio, 8, "etiData").empty() && Objeto(vazio, 8, "etiData1").empty()) << d;
  }
}

}  // namespace
