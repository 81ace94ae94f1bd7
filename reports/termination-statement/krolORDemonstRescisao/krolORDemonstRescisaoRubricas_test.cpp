// Which termination-form item an event's HomologNet code feeds, and with
// which sign.
#include <gtest/gtest.h>

#include "RubricasRescisao.h"

namespace {

TEST(RubricasRescisao, SignOfAnEventInAnItem) {
  struct Caso {
    int codigo;
    int rubrica;
    bool deducoes;
    int tipo;
    int sinal;
  } casos[] = {
      {1, 50, false, 1, 0},        {2, 95, false, 1, 0},        {3, 115, true, 3, 0},  // no item
      {5, 50, false, 1, 1},        {35, 50, false, 1, 1},       {10002, 50, false, 1, -1},
      {10002, 50, true, 3, -1},    {4, 56, false, 1, 1},        {12, 55, false, 1, 1},
      {19, 78, false, 1, 1},       {34, 93, false, 1, 1},       {36, 98, false, 1, 1},
      {10000, 101, true, 3, 1},    {10013, 118, true, 3, 1},    {30066, 66, false, 1, 1},
      {30150, 150, true, 3, 1},    {30066, 65, false, 1, 0},    {5, 51, false, 1, 0},
      // Unknown codes: the "other" item of the side being built.
      {500, 95, false, 1, 1},      {500, 115, true, 3, 1},      {500, 95, true, 1, 0},
      {0, 95, false, 2, 1},        {-7, 115, true, 6, 1},       {30049, 95, false, 1, 1},
      // ... which takes no event of the other side.
      {500, 95, false, 3, 0},      {500, 115, true, 1, 0},      {500, 115, true, 2, 0},
      {10011, 115, true, 1, 0},    {500, 95, false, 6, 1},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Rescisao::SinalEventoRubrica(c.codigo, c.rubrica, c.deducoes, c.tipo), c.sinal)
        << c.codigo << " -> " << c.rubrica << (c.deducoes ? " deductions" : " provents") << " kind " << c.tipo;
}

}  // namespace
