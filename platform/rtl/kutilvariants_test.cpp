#include <gtest/gtest.h>

#include "rtl/Exception.h"
#include "rtl/Kutilvariants.h"

using namespace rtl;
using Kutilvariants::QSFuncCEAllCols;
using Kutilvariants::QSFuncCEItems;
using Kutilvariants::QSort;

namespace {

// Rows lo..hi of a matrix with columns -1..2 from {kind, key, payload}: column
// -1 the kind, 0 the key, 1 the payload, 2 the row it started on.
Variant Matrix(int lo, const std::vector<std::vector<Variant>>& rows) {
  Variant m = VarArrayCreate({lo, lo + static_cast<int>(rows.size()) - 1, -1, 2});
  for (size_t r = 0; r < rows.size(); ++r) {
    const int row = lo + static_cast<int>(r);
    for (int c = 0; c < 3; ++c) m(row, c - 1) = rows[r][static_cast<size_t>(c)];
    m(row, 2) = row;
  }
  return m;
}

std::vector<int> Origins(const Variant& m, int from, int to) {
  std::vector<int> out;
  for (int r = from; r <= to; ++r) out.push_back(m(r, 2).AsInteger());
  return out;
}

}  // namespace

TEST(QSort, AllColumnsAscendingAndStable) {
  Variant m = Matrix(0, {{"head", "head", "head"},
                         {1, 30, "a"},
                         {2, 10, "b"},
                         {3, 30, "a"},
                         {4, 10, "a"},
                         {5, 20, "c"},
                         {6, 10, "b"}});
  QSort(m, 1, 1, 6, QSFuncCEAllCols);  // columns 0..1; -1 and 2 ride along
  EXPECT_EQ(Origins(m, 0, 6), (std::vector<int>{0, 4, 2, 6, 5, 1, 3}));
  EXPECT_EQ(m(1, -1).AsInteger(), 4);  // rows move whole
  EXPECT_EQ(m(0, 0).AsString(), "head");

  Variant byKeyOnly = Matrix(1, {{0, 2, "z"}, {0, 1, "y"}, {0, 2, "a"}, {0, 1, "x"}});
  QSort(byKeyOnly, 0, 1, 4, QSFuncCEAllCols);
  EXPECT_EQ(Origins(byKeyOnly, 1, 4), (std::vector<int>{2, 4, 1, 3}));  // ties keep their order
}

TEST(QSort, SubRangeNegativeBoundsAndEmptyRange) {
  Variant m = Matrix(-3, {{0, 9, ""}, {0, 5, ""}, {0, 1, ""}, {0, 3, ""}, {0, 0, ""}});
  QSort(m, 0, -2, 0, QSFuncCEAllCols);
  EXPECT_EQ(Origins(m, -3, 1), (std::vector<int>{-3, -1, 0, -2, 1}));
  QSort(m, 0, 5, 4, QSFuncCEAllCols);  // nothing to do
  EXPECT_THROW(QSort(m, 0, -4, 0, QSFuncCEAllCols), EVariantError);
  Variant vector = VarArrayOf({3, 1, 2});
  EXPECT_THROW(QSort(vector, 0, 0, 2, QSFuncCEAllCols), EVariantError);
}

TEST(QSort, CellOrderAcrossKinds) {
  Variant m = Matrix(1, {{0, "b", ""},
                         {0, 12, ""},
                         {0, "Água", ""},
                         {0, Null(), ""},
                         {0, "agua", ""},
                         {0, 2.5, ""},
                         {0, "abacaxi", ""},
                         {0, Variant(), ""}});
  QSort(m, 0, 1, 8, QSFuncCEAllCols);
  // empty and null first (in their order), numbers, then texts ignoring case and accents
  EXPECT_EQ(Origins(m, 1, 8), (std::vector<int>{4, 8, 6, 2, 7, 5, 3, 1}));
}

TEST(QSort, ItemsComparerTakesTheListedColumns) {
  // Event rows: -1 kind, 0 code, 1 description (here in column 1 = payload).
  Variant m = Matrix(1, {{3, 10, "Vale"}, {1, 20, "Salário"}, {3, 5, "INSS"}, {1, 7, "Adicional"}});
  QSort(m, VarArrayOf({-1, 4, VarArrayOf({1, 0})}), 1, 4, QSFuncCEItems);  // by description, then code
  EXPECT_EQ(Origins(m, 1, 4), (std::vector<int>{4, 3, 2, 1}));
  QSort(m, VarArrayOf({0, 4, VarArrayOf({-1, 0})}), 1, 4, QSFuncCEItems);  // by kind, then code
  EXPECT_EQ(Origins(m, 1, 4), (std::vector<int>{4, 2, 3, 1}));
  QSort(m, VarArrayOf({0, 4, 0}), 1, 4, QSFuncCEItems);  // one column
  EXPECT_EQ(Origins(m, 1, 4), (std::vector<int>{3, 4, 1, 2}));
  EXPECT_THROW(QSort(m, VarArrayOf({0, 4}), 1, 4, QSFuncCEItems), EVariantError);
}
