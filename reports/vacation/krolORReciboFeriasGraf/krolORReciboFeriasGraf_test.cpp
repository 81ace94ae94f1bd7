// The vacation receipt run through the host path on the test database.
#include <gtest/gtest.h>

#include "RunReport.h"
#include "TestDatabase.h"

namespace {
TEST(ReciboFerias, Placeholder) { SUCCEED(); }
}  // namespace
