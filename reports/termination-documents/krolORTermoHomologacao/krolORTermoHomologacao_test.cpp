#include <gtest/gtest.h>
TEST(TermoHomologacao, Placeholder) {}
