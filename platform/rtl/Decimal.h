#pragma once
// The decimal digits of a double, for the formatters and rounding helpers
// (internal to the runtime).
#include <string>

namespace rtl::detail {

// value = (Negative ? -1 : 1) * 0.Digits * 10^Exponent; Digits has no leading
// or trailing zeros and is empty for zero.
struct Decimal {
  bool Negative = false;
  std::string Digits;
  int Exponent = 0;
  bool IsZero() const { return Digits.empty(); }
};

enum class RoundMode { HalfAwayFromZero, HalfEven };

// The double read as 15 significant digits: the decimal value it stands for
// (2.675 gives 2675 / e1, not 267499999999999982...). v must be finite.
Decimal ToDecimal(double v);
// The fewest digits that read back to the same double. v must be finite.
Decimal ToShortestDecimal(double v);
// Keeps `decimals` digits after the decimal point (negative: rounds to tens,
// hundreds ...).
void RoundDecimal(Decimal& d, int decimals, RoundMode mode);
double ToDouble(const Decimal& d);

}  // namespace rtl::detail
