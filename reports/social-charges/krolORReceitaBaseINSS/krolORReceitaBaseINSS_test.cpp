// The revenue-base listing reads its rows through a registered dataset
// handle; an unknown handle is refused and prints nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"

namespace {

std::vector<int> Ordem(const krwhost::RunResult& r) {
  std::vector<int> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number != 1) out.push_back(s.Number);
  return out;
}

class ReceitaBaseINSS : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(ReceitaBaseINSS, CompanyRowsThenTheirCompetencesEachCompanyClosed) {
  krwtest::TestTransaction tx;
  for (int empresa : {1, 2}) {
    tx.Insert("RECEITAEMPRESA", {{"CODIGOEMPRESA", empresa}, {"COMPET", rtl::EncodeDate(2030, 1, 1)},
                                 {"RECEITATOTAL", 1000.0}, {"RECEITASUBSTITUIDA", 250.0}});
  }
  tx.Insert("RECEITAEMPRESA", {{"CODIGOEMPRESA", 2}, {"COMPET", rtl::EncodeDate(2030, 2, 1)}, {"RECEITATOTAL", 0.0}});
  auto r = krwtest::RunReport("krolORReceitaBaseINSS", std::string(),
                              {{"pCompetInicial", "01/01/2030"}, {"pCompetFinal", "01/12/2030"}});
  EXPECT_EQ(Ordem(r), (std::vector<int>{8, 8, 9, 8, 8, 8, 9}));
  std::vector<std::string> fatores, competencias;
  bool rotuloEmpresa = true;
  for (const auto& s : r.Document.Pages.at(0).Sections) {
    if (s.Number != 8) continue;
    for (const auto& o : s.Objects) {
      if (o.Name == "etqR5" && !o.Text.empty()) fatores.push_back(o.Text);
      if (o.Name == "EtiqFator" && s.Objects.front().Text.find("Colégio") != std::string::npos) rotuloEmpresa = false;
    }
  }
  // A month without revenue has nothing substituted.
  EXPECT_EQ(fatores, (std::vector<std::string>{"0,7500", "0,7500", "1,0000"}));
  EXPECT_TRUE(rotuloEmpresa) << "the competence labels are hidden on a company row";
}

// The handle is the host's to fill: a value given for it is refused as bad
// input, before anything runs.
TEST_F(ReceitaBaseINSS, AHandleGivenByTheUserIsRefused) {
  try {
    auto r = krwtest::RunReport("krolORReceitaBaseINSS", std::string(), {{"pCurDado", "987654"}});
    FAIL() << "the run should be refused";
  } catch (const krwhost::RunInputError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Parâmetro pCurDado: ", 0), 0u) << e.what();
  }
}

}  // namespace
