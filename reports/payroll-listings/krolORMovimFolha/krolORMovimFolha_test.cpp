// The payroll movement listing through the host path on the sample's January
// 2024 payroll: the event columns the selection names and the values under
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"

namespace {

using Textos = std::vector<std::string>;

// Gives one entry per text the helper returns for that object. Trimming drops column padding, and
// a blank object stays as an empty string, so positions still line up with the printed order.
Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  Textos out = krwtest::TextosDoObjeto(r.Document, secao, nome);
  for (auto& t : out) t = rtl::Trim(t);
  return out;
}

// The period is fixed at 202401, so a test varies just the event selection and, if needed, the
// company.
krwhost::RunResult Rodar(const std::string& eventos, const std::string& empresa = "1") {
  return krwtest::RunReport("krolORMovimFolha", std::string{},
                            {{"pEvento", eventos}, {"pCodigoEmpresa", empresa}, {"pCodigoPerCalculo", "202401"}});
}

class MovimFolha : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(MovimFolha, ColumnsNameTheSelectedCodesAscendingWithTheirValues) {
  // The codes are given out of order and padded with blanks, so headers reading 1, 101, 901 come
  // from sorting, not from the order typed.
  auto r = Rodar(" 901;1;101 ");
  // Stops the test here when no contract line printed, before the [0] reads below index an empty
  // vector.
  ASSERT_FALSE(Objeto(r, 8, "etqFunc").empty());
  EXPECT_EQ(Objeto(r, 1, "etqE1")[0], "1");
  EXPECT_EQ(Objeto(r, 1, "etqE2")[0], "101");
  EXPECT_EQ(Objeto(r, 1, "etqE3")[0], "901");
  for (int i = 4; i <= 11; ++i) EXPECT_EQ(Objeto(r, 1, "etqE" + std::to_string(i))[0], "") << i;
  // Contract 1 of company 1: salary 1.800,00, transport voucher 108,00 (6%),
  // INSS 140,82 (1.800,00 x 9% - 21,18, by hand).
  EXPECT_EQ(Objeto(r, 8, "etqFunc")[0], "1");
  EXPECT_EQ(Objeto(r, 8, "etqV1")[0], "1.800,00");
  EXPECT_EQ(Objeto(r, 8, "etqV2")[0], "108,00");
  EXPECT_EQ(Objeto(r, 8, "etqV3")[0], "140,82");
  EXPECT_EQ(Objeto(r, 8, "etqV4")[0], "");
}

TEST_F(MovimFolha, MoreCodesThanColumnsShowTheFirstOnes) {
  auto todos = Rodar("1..4999");
  Textos codigos;
  for (int i = 1; i <= 11; ++i) codigos.push_back(Objeto(todos, 1, "etqE" + std::to_string(i))[0]);
  for (const auto& c : codigos) EXPECT_FALSE(c.empty());
  // Compared as numbers, because as text "101" would sort before "2".
  for (size_t i = 1; i < codigos.size(); ++i) EXPECT_LT(std::stoi(codigos[i - 1]), std::stoi(codigos[i]));
  EXPECT_EQ(codigos[0], "1");
}

TEST_F(MovimFolha, EmptyOrBlankSelectionLeavesEveryColumnEmpty) {
  for (const std::string sel : {"", "   "}) {
    auto r = Rodar(sel);
    const auto linhas = Objeto(r, 8, "etqFunc");
    // Contract lines must still print without events; with none, the loops below would compare
    // nothing and pass.
    ASSERT_FALSE(linhas.empty()) << "[" << sel << "]";
    for (int i = 1; i <= 11; ++i) {
      for (const auto& t : Objeto(r, 8, "etqV" + std::to_string(i))) EXPECT_EQ(t, "");
      for (const auto& t : Objeto(r, 1, "etqE" + std::to_string(i))) EXPECT_EQ(t, "");
    }
  }
  // A selection that matches no event: the same.
  auto nada = Rodar("4990..4991");
  for (const auto& t : Objeto(nada, 1, "etqE1")) EXPECT_EQ(t, "");
}

TEST_F(MovimFolha, HostileSelectionIsRefused) {
  // Any exception derived from std::exception satisfies this, so the test does not pin the error's
  // type or message.
  EXPECT_THROW(Rodar("1) or (1=1"), std::exception);
}

}  // namespace
