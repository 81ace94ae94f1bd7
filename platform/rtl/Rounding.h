#pragma once
// Rounding on the decimal value of a double, not on its binary expansion:
// 2.675 is stored as 2.67499999999999982..., yet it is the amount 2,675 that a
// person typed or a calculation meant, so at two decimals it gives 2.68 (half
// away from zero). The value is first read as its 15 significant decimal
// digits (the precision a double carries), then rounded as a decimal.
#include <cstdint>

namespace rtl {

// decimals may be negative: -2 rounds to hundreds.
double RoundHalfAwayFromZero(double v, int decimals = 0);  // 2.5 -> 3, -2.5 -> -3
double RoundHalfEven(double v, int decimals = 0);          // 2.5 -> 2, 3.5 -> 4, 0.125 -> 0.12

// The runtime's Round: to the nearest integer, halves to even.
int64_t Round(double v);
// Towards zero.
int64_t Trunc(double v);

}  // namespace rtl
