#include <gtest/gtest.h>

#include "RunReport.h"
#include "TestDatabase.h"

TEST(RelacaoCalculo, Placeholder) { SUCCEED(); }
