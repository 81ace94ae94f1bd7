// The rescission form run through the host path on the test database.
#include <gtest/gtest.h>

#include "krolORTermoResilicao.h"

TEST(SinalRubrica, Placeholder) { EXPECT_EQ(TkrolORTermoResilicao::SinalRubrica(5, 50, 1), 1); }
