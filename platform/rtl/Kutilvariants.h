#pragma once
// Sorting the rows of a two-dimensional Variant matrix in place.
//
// QSort is stable: rows that compare equal keep their order, so a listing
// sorted twice prints the same. The comparers:
//   QSFuncCEAllCols: op is the last key column C; compares columns 0..C left
//     to right.
//   QSFuncCEItems: op is the array [column, level, keys] the event totals
//     pass; keys is one column or an array of columns, compared left to right.
//     The first two entries do not change the order.
// Cells compare by kind first (empty/null, then numbers and dates by value,
// then texts); texts compare without regard to case or accents ("água" sorts
// beside "agua", before "b"), ties broken by byte order.
#include <functional>

#include "rtl/Variant.h"

namespace Kutilvariants {

// <0, 0, >0 for rows rowA and rowB of matrix under op.
using TQSortCompare = std::function<int(const rtl::Variant& matrix, int rowA, int rowB, const rtl::Variant& op)>;

// Sorts rows firstRow..lastRow of matrix (a 2-D array) ascending, each row
// moved whole. Rows outside the range stay where they are. Raises
// EVariantError when matrix is not two-dimensional or the range is outside
// its rows; an empty range (lastRow < firstRow) does nothing.
void QSort(rtl::Variant& matrix, const rtl::Variant& op, int firstRow, int lastRow, const TQSortCompare& compare);

int QSFuncCEAllCols(const rtl::Variant& matrix, int rowA, int rowB, const rtl::Variant& op);
int QSFuncCEItems(const rtl::Variant& matrix, int rowA, int rowB, const rtl::Variant& op);

// The cell order the comparers use.
int CompareCells(const rtl::Variant& a, const rtl::Variant& b);

}  // namespace Kutilvariants
