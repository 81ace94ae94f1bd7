// The event listing run through the host path on the test database.
#include <gtest/gtest.h>

#include "RunReport.h"
#include "TestDatabase.h"

namespace {

class CalculoEvento : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(CalculoEvento, SampleRunPrints) {
  auto r = krwtest::RunReport("krolORCalculoEvento");
  EXPECT_FALSE(r.Document.Pages.empty());
}

}  // namespace
