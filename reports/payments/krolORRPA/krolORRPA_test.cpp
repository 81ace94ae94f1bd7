// The self-employed receipt through the host path, on fixture payments of a
// company of their own (99).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORRPA.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"

namespace {

using krwtest::ParamValues;
using Textos = std::vector<std::string>;

// Reads one object of section 8, the receipt itself, so the result has one entry per printed
// receipt, copies included.
Textos Objeto(const krwhost::RunResult& r, const std::string& nome) {
  Textos out = krwtest::TextosDoObjeto(r.Document, 8, nome);
  for (auto& t : out) t = rtl::Trim(t);
  return out;
}

// One service line of a payment. The code decides which sum takes the value; the retained part
// matters only for the INSS codes.
struct Servico {
  int codigo;
  double valor, retido;
};

class RPA : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  // Inserts one payment and its service lines under the same company, CODIGOTERC, COMPET and SEQ,
  // the four columns by which the report joins them. Within a test only seq tells the payments
  // apart.
  static void Pagamento(krwtest::TestTransaction& tx, int seq, int origem, double perc, double contrib,
                        const std::vector<Servico>& servicos) {
    const auto compet = rtl::EncodeDate(2024, 3, 1);
    // The company is created along with payment 1, so a test must insert seq 1 exactly once and
    // before relying on the others.
    if (seq == 1) tx.Exec("INSERT INTO EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) VALUES (99, 'Fixture')");
    tx.Insert("TERCEIROPGTO", {{"CODIGOEMPRESA", 99},
                               {"CODIGOTERC", 2},
                               {"COMPET", compet},
                               {"SEQ", seq},
                               {"GPSORIGEM", origem},
                               {"PERCGPS", perc},
                               {"CONTRIBTERC", contrib}});
    for (const auto& s : servicos)
      tx.Insert("TERCEIROPGTOSERVICO", {{"CODIGOEMPRESA", 99},
                                        {"CODIGOTERC", 2},
                                        {"COMPET", compet},
                                        {"SEQ", seq},
                                        {"CODIGOSERVICO", s.codigo},
                                        {"VALOR", s.valor},
                                        {"VALORRETIDO", s.retido}});
  }
  // Restricts the run to company 99, which keeps the payments of the sample data out of the
  // expected lists. The parameters are taken by value, so appending the company leaves the
  // caller's list unchanged.
  static krwhost::RunResult Rodar(ParamValues p = {}) {
    p.emplace_back("pCodigoEmpresa", "99");
    return krwtest::RunReport("krolORRPA", std::string{}, p);
  }
};

TEST_F(RPA, NetAmountWordsAndGpsOrigin) {
  krwtest::TestTransaction tx;
  // The first three payments share these lines, gross 1000, INSS 110 and income tax 15, so their
  // nets differ only through the origin and the contribution.
  const std::vector<Servico> exemplo{{9000, 1000, 0}, {9050, 110, 0}, {9051, 15, 0}};
  Pagamento(tx, 1, 0, 11, 0, exemplo);
  Pagamento(tx, 2, 1, 0, 200, exemplo);
  Pagamento(tx, 3, 5, 0, 0, exemplo);
  // Own codes: 13001 gross, 13002 a discount; a retained INSS part is not
  // discounted; alimony and other discounts above the gross.
  Pagamento(tx, 4, 0, 0, 0, {{9000, 100, 0}, {13001, 50, 0}, {9050, 40, 10}, {9053, 100, 0}, {13002, 25, 0}});
  auto r = Rodar();
  ASSERT_TRUE(r.Messages.empty());
  // Payment 1 is 1000 - 110 - 15 = 875; payment 3 has origin 5 and skips the INSS, 1000 - 15 =
  // 985; payment 4 is 150 - 30 - 100 - 25 = -5.
  EXPECT_EQ(Objeto(r, "valLiquido"), (Textos{"875,00", "785,00", "985,00", "-5,00"}));
  EXPECT_EQ(Objeto(r, "valINSS"), (Textos{"110,00", "110,00", "110,00", "30,00"}));
  EXPECT_EQ(Objeto(r, "valBruto"), (Textos{"1.000,00", "1.000,00", "1.000,00", "150,00"}));
  // The INSS line is the worker's INSS; the GPS rate beside it under its own
  // caption, never read as the worker's rate.
  EXPECT_EQ(Objeto(r, "etiINSS"), (Textos(4, "INSS")));
  // 11 is the stored rate and 20 comes from 200 over 1000; the last two have neither a rate nor a
  // contribution.
  EXPECT_EQ(Objeto(r, "etiAliquotaGPS"),
            (Textos{"Alíquota GPS: 11%", "Alíquota GPS: 20%", "Alíquota GPS: 0%", "Alíquota GPS: 0%"}));
  // This label shows the net from the dataset row, so it checks that the value was written back
  // and not just passed as a parameter.
  EXPECT_EQ(Objeto(r, "etiLiquidoDataset")[0], "Líquido: 875,00");
  // The contribution to third parties is a line of its own: the receipt's
  // lines add up to its net (1.000,00 - 15,00 - 200,00 = 785,00 on the second).
  EXPECT_EQ(Objeto(r, "etiContribTerc")[1], "Contribuição a terceiros");
  EXPECT_EQ(Objeto(r, "valContribTerc"), (Textos{"0,00", "200,00", "0,00", "0,00"}));
  const auto ext = Objeto(r, "etiExtenso");
  EXPECT_NE(ext[0].find("(oitocentos e setenta e cinco reais)"), std::string::npos);
  // The fourth net is negative, but its words carry no sign.
  EXPECT_NE(ext[3].find("(cinco reais)"), std::string::npos);
}

// Calls the static rate function directly, without a database or a report run.
TEST(RPAPercentual, RoundsHalfToEvenAndNeverDividesByZero) {
  struct Caso {
    double perc, contrib, bruto;
    int esperado;
  };
  // The third case has a zero gross and must give 0. The last reaches 12.5 through the quotient
  // and must round to 12, just as a stored 12.5 does.
  for (const auto& c : std::vector<Caso>{
           {11, 0, 1000, 11}, {0, 200, 1000, 20}, {0, 200, 0, 0}, {12.5, 0, 0, 12}, {13.5, 0, 0, 14}, {0, 125, 1000, 12}})
    EXPECT_EQ(TkrolORRPA::PercentualGPS(c.perc, c.contrib, c.bruto), c.esperado) << c.perc << " " << c.contrib;
}

TEST_F(RPA, CopiesAndABadCopyCount) {
  krwtest::TestTransaction tx;
  Pagamento(tx, 1, 0, 11, 0, {{9000, 10, 0}});
  Pagamento(tx, 2, 0, 11, 0, {{9000, 20, 0}});
  // The order of the list matters: both copies of a payment come before the next payment.
  EXPECT_EQ(Objeto(Rodar({{"pQuantCopia", "2"}}), "valBruto"), (Textos{"10,00", "10,00", "20,00", "20,00"}));
  // Zero copies and a text that is no number must both end in the host's input error rather than
  // in an empty document.
  for (const char* copias : {"0", "x"}) EXPECT_THROW(Rodar({{"pQuantCopia", copias}}), krwhost::RunInputError);
}

}  // namespace
