// The envelope back side through the host path.
#include <gtest/gtest.h>

#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"

namespace {

// The list gathers every section of every page, so a page heading or a repeated section would fail
// the comparison just as a wrong order would.
TEST(EnvelPgtoVerso, PrintsEachSectionOnceInOrder) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  auto r = krwtest::RunReport("krolOREnvelPgtoVerso");
  std::vector<int> secoes;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) secoes.push_back(s.Number);
  EXPECT_EQ(secoes, (std::vector<int>{8, 9, 10}));
  ASSERT_EQ(r.Document.Pages.size(), 1u);
}

}  // namespace
