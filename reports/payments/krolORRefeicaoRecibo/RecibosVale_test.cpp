// The voucher receipts (meal, advance, continuous premium) through the host
// path, on fixture rows of a company of their own (99).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"

namespace {

using krwtest::ParamValues;
using rtl::EncodeDate;
using Textos = std::vector<std::string>;

// Lists the printed sections as pairs of zero-based page and section number, in print order.
// Sections below 8 are left out, so the expected lists hold only the receipt's own parts.
std::vector<std::pair<int, int>> Ordem(const krwhost::RunResult& r) {
  std::vector<std::pair<int, int>> out;
  for (size_t p = 0; p < r.Document.Pages.size(); ++p)
    for (const auto& s : r.Document.Pages[p].Sections)
      if (s.Number >= 8) out.emplace_back(static_cast<int>(p), s.Number);
  return out;
}
// Trimmed texts of one object within one section, in print order across the whole document.
Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  Textos out = krwtest::TextosDoObjeto(r.Document, secao, nome);
  for (auto& t : out) t = rtl::Trim(t);
  return out;
}

// The fixture rows are shared by three reports, so Rodar takes the report's name and the tests
// choose among the meal and the voucher rows.
class RecibosVale : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  // Two contracts with the same CODIGOFUNC but different names, Ana for 1 and Bia for 2, so the
  // receipts have to be told apart by contract.
  static void Base(krwtest::TestTransaction& tx) {
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 99}, {"NOMEEMPRESA", "Fixture"}});
    for (int c : {1, 2})
      tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 99},
                                 {"CODIGOFUNCCONTR", c},
                                 {"CODIGOFUNC", 100},
                                 {"NOMEFUNC", c == 1 ? "Ana" : "Bia"},
                                 {"DATAADM", EncodeDate(2020, 1, 1)}});
  }
  // One meal row. The month becomes a COMPET on the first day of that month of 2024, and seq has
  // to differ only within a contract and month: MealLinesPerMonth uses seq 1 in both March and
  // April.
  static void Refeicao(krwtest::TestTransaction& tx, int contrato, int seq, int tipo, int qtde, double valor,
                       int mes = 3) {
    tx.Insert("REFEICAO", {{"CODIGOEMPRESA", 99},
                           {"CODIGOFUNCCONTR", contrato},
                           {"COMPET", EncodeDate(2024, mes, 1)},
                           {"SEQ", seq},
                           {"CODIGOTIPOREFEICAO", tipo},
                           {"CODIGOOUTEMP", 921},
                           {"QTDEREFEICAO", qtde},
                           {"VALORREFEICAO", valor}});
  }
  // One voucher with its instalments. The instalments are numbered from 1 in the order the caller
  // lists them, not by month, and an empty list gives a voucher without any.
  static void Vale(krwtest::TestTransaction& tx, int contrato, int tipo, double valor,
                   const std::vector<std::pair<int, double>>& parcelas) {
    tx.Insert("VALE", {{"CODIGOEMPRESA", 99},
                       {"CODIGOFUNCCONTR", contrato},
                       {"DATAVALE", EncodeDate(2024, 2, 1)},
                       {"SEQ", 1},
                       {"CODIGOTIPOVALE", tipo},
                       {"VALORLIQUIDO", valor},
                       {"DATAFIMPREMIO", EncodeDate(2024, 2, 20)}});
    int n = 0;
    for (const auto& [mes, v] : parcelas)
      tx.Insert("VALEPARCELA", {{"CODIGOEMPRESA", 99},
                                {"CODIGOFUNCCONTR", contrato},
                                {"DATAVALE", EncodeDate(2024, 2, 1)},
                                {"SEQ", 1},
                                {"COMPET", EncodeDate(2024, mes, 1)},
                                {"NUMEROPARCELA", ++n},
                                {"VALORPARCELA", v}});
  }
  // Adds company 99 to whatever parameters the test passes.
  static krwhost::RunResult Rodar(const std::string& d, ParamValues p = {}) {
    p.emplace_back("pCodigoEmpresa", "99");
    return krwtest::RunReport(d, std::string{}, p);
  }
};

TEST_F(RecibosVale, MealLinesMergeAndEachEmployeeEndsAPage) {
  krwtest::TestTransaction tx;
  Base(tx);
  // Ana's three rows share type and price, so they become one line: 10 + 6 + 5 = 21 meals, and 21
  // x 18,50 = 388,50.
  Refeicao(tx, 1, 1, 1, 10, 18.5);
  Refeicao(tx, 1, 2, 1, 6, 18.5);
  Refeicao(tx, 1, 3, 1, 5, 18.5);
  // Bia's prices run 10, 12, 10. The first and third rows are equal but not adjacent, so three
  // lines are expected, totalling 9 meals and 20 + 36 + 40 = 96,00.
  Refeicao(tx, 2, 1, 1, 2, 10);
  Refeicao(tx, 2, 2, 1, 3, 12);
  Refeicao(tx, 2, 3, 1, 4, 10);
  auto r = Rodar("krolORRefeicaoRecibo");
  // Page 0 holds Ana's heading, one line and total; page 1 holds Bia's heading, three lines and
  // total.
  EXPECT_EQ(Ordem(r), (std::vector<std::pair<int, int>>{{0, 8}, {0, 9}, {0, 10}, {1, 8}, {1, 9}, {1, 9}, {1, 9}, {1, 10}}));
  EXPECT_EQ(Objeto(r, 9, "etiQtde"), (Textos{"21", "2", "3", "4"}));
  EXPECT_EQ(Objeto(r, 9, "etiValor")[0], "388,50");
  EXPECT_EQ(Objeto(r, 10, "etiTotalQtde"), (Textos{"21", "9"}));
  EXPECT_EQ(Objeto(r, 10, "etiValorTotal"), (Textos{"388,50", "96,00"}));
}

// Meals of two months never merge: each month has its own line, with its month.
TEST_F(RecibosVale, MealLinesPerMonth) {
  krwtest::TestTransaction tx;
  Base(tx);
  // Same contract, type and price in both months, so only the month keeps the lines apart: 20 x
  // 18,50 = 370,00 and 22 x 18,50 = 407,00, with one total of 777,00.
  Refeicao(tx, 1, 1, 1, 20, 18.5, 3);
  Refeicao(tx, 1, 1, 1, 22, 18.5, 4);
  auto r = Rodar("krolORRefeicaoRecibo");
  EXPECT_EQ(Objeto(r, 9, "etiMes"), (Textos{"03/2024", "04/2024"}));
  EXPECT_EQ(Objeto(r, 9, "etiQtde"), (Textos{"20", "22"}));
  EXPECT_EQ(Objeto(r, 9, "etiValor"), (Textos{"370,00", "407,00"}));
  EXPECT_EQ(Objeto(r, 10, "etiValorTotal"), Textos{"777,00"});
  EXPECT_EQ(Objeto(r, 8, "c0"), Textos{"Mês"});
}

TEST_F(RecibosVale, AdvanceCopiesAndInstalmentTexts) {
  krwtest::TestTransaction tx;
  Base(tx);
  // The instalments add up to the voucher's 900, and they are given out of month order on purpose
  // of the text check below. The second voucher has none.
  Vale(tx, 1, 1, 900, {{5, 300}, {3, 250}, {4, 350}});
  Vale(tx, 2, 1, 100, {});
  auto r = Rodar("krolORValeRecibo", {{"pCopia", "2"}, {"pImprime", "1"}});
  const Textos parcelas = Objeto(r, 8, "memParcelas");
  // Two vouchers with two copies each: indexes 0 and 1 are Ana's copies, 2 and 3 are Bia's.
  ASSERT_EQ(parcelas.size(), 4u);
  EXPECT_EQ(parcelas[0], "Parcelas: \r\n03/2024 250,00 05/2024 300,00 04/2024 350,00");
  EXPECT_EQ(parcelas[1], parcelas[0]);
  // Without instalments only the label remains once the text is trimmed.
  EXPECT_EQ(parcelas[2], "Parcelas:");
  EXPECT_NE(Objeto(r, 8, "etiExtenso")[0].find("novecentos reais"), std::string::npos);
  // With pImprime 0 the text is blank even for the voucher that has instalments.
  EXPECT_EQ(Objeto(Rodar("krolORValeRecibo", {{"pCopia", "1"}, {"pImprime", "0"}}), 8, "memParcelas"),
            (Textos{"", ""}));
  // An empty pCopia prints no receipt section at all, unlike leaving the parameter at "1".
  EXPECT_TRUE(Ordem(Rodar("krolORValeRecibo", {{"pCopia", ""}})).empty());
}

TEST_F(RecibosVale, PremiumDaysInWords) {
  krwtest::TestTransaction tx;
  Base(tx);
  Vale(tx, 1, 2, 30, {{2, 30}});
  // The three instalments share one month and amount and differ only in their number, yet each has
  // to count: three days are expected, against one day for the single instalment above.
  Vale(tx, 2, 2, 360, {{2, 30}, {2, 30}, {2, 30}});
  auto r = Rodar("krolORPremioValeContinuo");
  EXPECT_EQ(Objeto(r, 8, "etiDias"),
            (Textos{"referente a um dia de prêmio, encerrado em 20/02/2024.",
                    "referente a três dias de prêmio, encerrado em 20/02/2024."}));
}

}  // namespace
