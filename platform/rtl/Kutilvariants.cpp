/*
 * Sorts a matrix by working out an order of row numbers first and writing cells only afterwards,
 * so the comparer sees unchanged rows throughout the sort. The comparer arrives as an argument
 * together with op, which the sort hands on without reading it. Both comparers defined here stop
 * at the first key column that differs and take their cell order from one shared function.
 */
#include "rtl/Kutilvariants.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/StrUtils.h"

namespace Kutilvariants {

using rtl::Variant;
using rtl::VarType;

int CompareCells(const Variant& a, const Variant& b) {
  if (a.Type() == VarType::String && b.Type() == VarType::String)
    return rtl::AnsiCompareText(a.AsString(), b.AsString());
  return Variant::Compare(a, b);
}

namespace {

int CompareColumns(const Variant& m, int rowA, int rowB, int firstCol, int lastCol) {
  for (int c = firstCol; c <= lastCol; ++c)
    if (int r = CompareCells(m(rowA, c), m(rowB, c))) return r;
  return 0;
}

}  // namespace

int QSFuncCEAllCols(const Variant& matrix, int rowA, int rowB, const Variant& op) {
  // A last column beyond the matrix is cut to its upper bound. A negative one leaves no column to
  // compare, so all rows tie and keep their order.
  const int last = std::min(op.AsInteger(), matrix.HighBound(2));
  return CompareColumns(matrix, rowA, rowB, std::max(0, matrix.LowBound(2)), last);
}

int QSFuncCEItems(const Variant& matrix, int rowA, int rowB, const Variant& op) {
  // Three entries need bounds at least 2 apart: 0..2 passes, 0..1 raises.
  if (!op.IsArray() || op.DimCount() != 1 || op.HighBound(1) - op.LowBound(1) < 2)
    throw rtl::EVariantError("QSFuncCEItems espera [coluna, nível, chaves]");
  const Variant& keys = op[op.LowBound(1) + 2];
  if (!keys.IsArray()) {
    const int c = keys.AsInteger();
    return CompareCells(matrix(rowA, c), matrix(rowB, c));
  }
  for (int k = keys.LowBound(1); k <= keys.HighBound(1); ++k) {
    const int c = keys[k].AsInteger();
    if (int r = CompareCells(matrix(rowA, c), matrix(rowB, c))) return r;
  }
  return 0;
}

void QSort(Variant& matrix, const Variant& op, int firstRow, int lastRow, const TQSortCompare& compare) {
  if (matrix.DimCount() != 2) throw rtl::EVariantError("QSort espera uma matriz de duas dimensões");
  if (lastRow < firstRow) return;
  if (firstRow < matrix.LowBound(1) || lastRow > matrix.HighBound(1))
    throw rtl::EVariantError("QSort: linhas fora dos limites da matriz");
  // Sort row numbers against the untouched matrix, then move whole rows once.
  std::vector<int> order(static_cast<size_t>(lastRow - firstRow + 1));
  std::iota(order.begin(), order.end(), firstRow);
  const Variant& source = matrix;
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return compare(source, a, b, op) < 0; });
  const int lo = matrix.LowBound(2), hi = matrix.HighBound(2);
  const Variant original = matrix;  // shares storage until the first write below
  // With firstRow 1 and order {3, 1, 2}, row 1 receives old row 3, then row 2 needs old row 1,
  // which is already overwritten in matrix; hence the reads from the copy.
  for (size_t k = 0; k < order.size(); ++k) {
    const int to = firstRow + static_cast<int>(k);
    if (order[k] == to) continue;
    for (int c = lo; c <= hi; ++c) matrix(to, c) = original(order[k], c);
  }
}

}  // namespace Kutilvariants
