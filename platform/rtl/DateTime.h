#pragma once
// TDateTime: days since 30/12/1899 as a double, the time of day as its
// fraction. A distinct type (not a plain double) so that a Variant built from
// a date holds a date; it converts to and from double freely for arithmetic.
namespace rtl {

struct TDateTime {
  double Val = 0.0;
  constexpr TDateTime() = default;
  constexpr TDateTime(double v) : Val(v) {}  // NOLINT(google-explicit-constructor)
  constexpr operator double() const { return Val; }  // NOLINT(google-explicit-constructor)
};

}  // namespace rtl
