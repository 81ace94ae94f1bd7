// The employee's notice letter through the host path: company 1's contracts
// 1 to 3 of the sample.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using Linhas = std::vector<std::string>;

krwhost::RunResult Rodar(const char* copias, const char* dias = "30") {
  return krwtest::RunReport(
      "krolORAvisoPrevioFunc", std::string(),
      {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "1..3"}, {"pCopias", copias}, {"pDias", dias}});
}

class AvisoPrevioFunc : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(AvisoPrevioFunc, CopiesOneAfterTheOther) {
  struct Caso {
    const char* copias;
    size_t porContrato;
  };
  for (const Caso& c : {Caso{"2", 2}, Caso{"0", 1}, Caso{"-1", 1}}) {
    auto t = krwtest::TextosDoObjeto(Rodar(c.copias).Document, 8, "etqTexto");
    ASSERT_EQ(t.size(), 3 * c.porContrato) << c.copias;
    for (size_t i = 0; i + 1 < t.size(); ++i)
      EXPECT_EQ(t[i] == t[i + 1], (i + 1) % c.porContrato != 0) << c.copias << " " << i;
  }
}

TEST_F(AvisoPrevioFunc, DaysInWordsAndUnreadableTexts) {
  auto t = krwtest::TextosDoObjeto(Rodar("1").Document, 8, "etqTexto");
  ASSERT_FALSE(t.empty());
  EXPECT_NE(t[0].find("após 30 (trinta) dias"), std::string::npos) << t[0];
  EXPECT_ANY_THROW(Rodar(""));
  EXPECT_ANY_THROW(Rodar("1", "x"));
}

}  // namespace
