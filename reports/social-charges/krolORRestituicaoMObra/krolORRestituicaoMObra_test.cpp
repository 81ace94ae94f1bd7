// Refund of labour-service withholding on the test database: the statement
// chosen by other company and org-chart code, the listing rule, the totals and
// pages of each mode, the headers and the closing total.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace {

using Textos = std::vector<std::string>;

// Trims each text so that padding around the printed numbers takes no part in the comparisons.
Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  auto textos = krwtest::TextosDoObjeto(r.Document, secao, nome);
  for (auto& t : textos) t = rtl::Trim(t);
  return textos;
}

// Each test opens the schema-only database, puts its own rows in through a TestTransaction and
// runs the report while that object is still in scope. Base must come first where companies,
// establishments and other companies are needed.
class RestituicaoMObra : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }
  static void Base(krwtest::TestTransaction& tx) {
    for (int e = 1; e <= 2; ++e) {
      tx.Insert("EMPRESA", {{"CODIGOEMPRESA", e}, {"NOMEEMPRESA", "Emp" + std::to_string(e)}});
      for (int es = 1; es <= 2; ++es)
        tx.Insert("ESTAB", {{"CODIGOEMPRESA", e}, {"CODIGOESTAB", es}, {"NOMEESTAB", "E" + std::to_string(es)}});
    }
    // Other companies 7 and 8 differ only in POSSUIGPS, and both belong to company 1. Code 9, used
    // by some debits further down, is left out here and never gets a receipt.
    tx.Insert("OUTRAEMPEMP", {{"CODIGOEMPRESA", 1}, {"CODIGOOUTEMP", 7}, {"POSSUIGPS", "1"}});
    tx.Insert("OUTRAEMPEMP", {{"CODIGOEMPRESA", 1}, {"CODIGOOUTEMP", 8}, {"POSSUIGPS", "0"}});
  }
  // Inserts a receipt and its service row under the same company, establishment, competence and
  // seq, so seq must differ between receipts of one establishment. Only the withheld amount
  // matters to the tests; the receipt value is simply ten times it.
  static void Recebimento(krwtest::TestTransaction& tx, int empresa, int estab, int seq, const rtl::Variant& outEmp,
                          const rtl::Variant& classif, double retencao) {
    tx.Insert("RECEBIMENTO", {{"CODIGOEMPRESA", empresa}, {"CODIGOESTAB", estab},
                              {"COMPET", rtl::EncodeDate(2030, 1, 1)}, {"SEQ", seq}, {"CODIGOOUTEMP", outEmp},
                              {"CLASSIFORGAN", classif}, {"COMPENSARGPS", 1}});
    tx.Insert("RECEBIMENTOSERVICO", {{"CODIGOEMPRESA", empresa}, {"CODIGOESTAB", estab},
                                     {"COMPET", rtl::EncodeDate(2030, 1, 1)}, {"SEQ", seq}, {"CODIGOSERVICO", 1},
                                     {"VALORRCTO", retencao * 10}, {"RETENCGPS", retencao}});
  }
  // The compensated amount is given directly, so the refund a test expects is the withheld sum of
  // the matching receipts less this number.
  static void Debito(krwtest::TestTransaction& tx, int empresa, int estab, int chave, const rtl::Variant& outEmp,
                     const rtl::Variant& classif, double compensado) {
    tx.Insert("DEBITOGPS", {{"CODIGOEMPRESA", empresa}, {"CHAVEDEBITOGPS", chave}, {"CODIGOESTAB", estab},
                            {"TIPOGPS", 1}, {"DATALCTOCTR", rtl::EncodeDate(2030, 1, 1)},
                            {"CODIGOOUTEMP", outEmp}, {"CLASSIFORGAN", classif},
                            {"VALORCOMPENSACAOMOBRA", compensado}});
  }
  static krwhost::RunResult Rodar(const std::string& listar, const std::string& quebra) {
    return krwtest::RunReport("krolORRestituicaoMObra", std::string(),
                              {{"pCompet", "01/01/2030"}, {"pListarRestituir", listar}, {"pQuebrapagina", quebra}});
  }
};

TEST_F(RestituicaoMObra, StatementChosenByOtherCompanyAndOrgChart) {
  krwtest::TestTransaction tx;
  Base(tx);
  const rtl::Variant nulo = rtl::Variant::Null();
  // The letters name the four combinations of other company and org-chart code, each with one
  // debit below. A adds 100 and the 1000 of receipt 5, giving 1.100,00; C adds 40 and 2, giving
  // 42,00.
  Recebimento(tx, 1, 1, 1, 7, "01", 100);   // A
  Recebimento(tx, 1, 1, 2, 7, nulo, 200);   // B
  Recebimento(tx, 1, 1, 3, nulo, "01", 40); // C: no other company
  Recebimento(tx, 1, 1, 4, 8, "01", 2);     // C: other company without own GPS
  Recebimento(tx, 1, 1, 5, 7, "01", 1000);  //   (not C: it collects its own GPS)
  Recebimento(tx, 1, 1, 6, nulo, nulo, 30); // D
  Debito(tx, 1, 1, 1, 7, "01", 10);
  Debito(tx, 1, 1, 2, 7, nulo, 10);
  Debito(tx, 1, 1, 3, nulo, "01", 10);
  Debito(tx, 1, 1, 4, nulo, nulo, 10);
  auto r = Rodar("1", "0");
  EXPECT_EQ(Objeto(r, 8, "etqCompensar"), (Textos{"1.100,00", "200,00", "42,00", "30,00"}));
  // Each debit compensated 10, so the refunds are the four sums above less 10, for example 1100 -
  // 10 = 1090.
  EXPECT_EQ(Objeto(r, 8, "etqRestituir"), (Textos{"1.090,00", "190,00", "32,00", "20,00"}));
}

TEST_F(RestituicaoMObra, ModesListingRuleHeadersAndTotals) {
  krwtest::TestTransaction tx;
  Base(tx);
  const rtl::Variant nulo = rtl::Variant::Null();
  // Company 1: establishment 1 refunds 50 then has a debit with nothing to
  // refund; establishment 2 only a debit with nothing to refund. Company 2:
  // establishment 1 refunds 5, then its last debit has nothing to refund.
  Recebimento(tx, 1, 1, 1, nulo, nulo, 60);
  Debito(tx, 1, 1, 1, nulo, nulo, 10);
  // No receipt has other company 9, so nothing is withheld for this debit and its refund is 0 - 20
  // = -20. It is listed only with "1", where it brings the establishment from 50 down to 30.
  Debito(tx, 1, 1, 2, 9, nulo, 20);
  Debito(tx, 1, 2, 3, nulo, nulo, 0);
  Recebimento(tx, 2, 1, 1, nulo, nulo, 5);
  Debito(tx, 2, 1, 1, nulo, nulo, 0);
  Debito(tx, 2, 1, 2, 9, nulo, 0);
  // With "0" only the refunds of 50 and 5 are listed, so establishment 2 gets neither header nor
  // total. With "1" all five debits count: 50 - 20 + 0 + 5 + 0 = 35 over the whole listing.
  const struct {
    std::string listar, quebra;
    Textos cabecalhos, totais;
    size_t paginas;
  } casos[] = {
      {"0", "0", {"1", "1"}, {"55,00"}, 1},
      {"0", "1", {"1", "1"}, {"50,00", "5,00"}, 2},
      {"0", "2", {"1", "1"}, {"50,00", "5,00"}, 2},
      {"1", "0", {"1", "2", "1"}, {"35,00"}, 1},
      {"1", "1", {"1", "2", "1"}, {"30,00", "0,00", "5,00"}, 2},
      {"1", "2", {"1", "2", "1"}, {"30,00", "0,00", "5,00"}, 3},
  };
  for (const auto& c : casos) {
    auto r = Rodar(c.listar, c.quebra);
    Textos estabs;
    // Keeps the last character, which is the establishment number because the codes have one digit
    // and the names end in the same digit. The text must not be empty.
    for (const auto& t : krwtest::TextosDoObjeto(r.Document, 11, "etqEstab")) estabs.push_back(t.substr(t.size() - 1));
    EXPECT_EQ(estabs, c.cabecalhos) << c.listar << "/" << c.quebra;
    EXPECT_EQ(Objeto(r, 10, "etqtRestituir"), c.totais) << c.listar << "/" << c.quebra;
    EXPECT_EQ(r.Document.Pages.size(), c.paginas) << c.listar << "/" << c.quebra;
  }
  // Both spellings of the compensated total reach the same item.
  EXPECT_EQ(Objeto(Rodar("0", "1"), 10, "etqtCompensacao"), (Textos{"10,00", "0,00"}));
  // Only the first debit of company 1 is listed with "0", so its 10 is compensated and the 20 of
  // the second stays out.
  EXPECT_EQ(Objeto(Rodar("0", "2"), 10, "etqtCompensacao"), (Textos{"10,00", "0,00"}));
}

TEST_F(RestituicaoMObra, NothingListedGivesOneTotalOfZerosOnlyWithoutEstablishmentTotals) {
  krwtest::TestTransaction tx;
  Base(tx);
  Debito(tx, 1, 1, 1, rtl::Variant::Null(), rtl::Variant::Null(), 10);  // refund -10: not listed with "0"
  EXPECT_EQ(Objeto(Rodar("0", "0"), 10, "etqtRestituir"), Textos{"0,00"});
  // No debit was listed, so no establishment group was opened and no total closes one.
  EXPECT_TRUE(Objeto(Rodar("0", "1"), 10, "etqtRestituir").empty());
  EXPECT_TRUE(Objeto(Rodar("0", "2"), 8, "etqRestituir").empty());
}

}  // namespace
