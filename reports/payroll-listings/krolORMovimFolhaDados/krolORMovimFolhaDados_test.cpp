// The sixteen-column movement listing: its last column is filled when the
// selection has sixteen codes or more.
#include <gtest/gtest.h>

#include <string>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/StrUtils.h"

namespace {

TEST(MovimFolhaDados, SixteenColumns) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  auto r = krwtest::RunReport("krolORMovimFolhaDados", std::string{}, {{"pEvento", "1..4999"}});
  const auto e16 = krwtest::TextosDoObjeto(r.Document, 1, "etqE16");
  ASSERT_FALSE(e16.empty());
  EXPECT_FALSE(rtl::Trim(e16[0]).empty());
  EXPECT_EQ(rtl::Trim(krwtest::TextosDoObjeto(r.Document, 1, "etqE1")[0]), "1");
}

}  // namespace
