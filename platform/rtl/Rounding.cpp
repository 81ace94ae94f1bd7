/*
 * Rounds by turning a double into decimal digits, cutting and carrying on those digits, and
 * parsing the result back into a double. A Decimal here means 0.DIGITS times ten to the Exponent,
 * with no zeros at either end of the digits, and the rounding step depends on that form. The two
 * integer functions skip the decimal path and share a conversion that clamps.
 */
#include "rtl/Rounding.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "rtl/Decimal.h"

namespace rtl {

namespace detail {

namespace {

Decimal FromScientific(const char* b, const char* e, bool negative) {
  // b..e holds "d[.ddd]e[+-]xx" for a positive value.
  Decimal d;
  d.Negative = negative;
  const char* p = b;
  for (; p < e && *p != 'e'; ++p)
    if (*p != '.') d.Digits += *p;
  int exp10 = 0;
  if (p < e) {
    const char* q = p + 1;
    if (q < e && *q == '+') ++q;  // from_chars takes no plus sign
    std::from_chars(q, e, exp10);
  }
  // The point moves from after the first digit to before it, hence the plus one:
  // "2.67500000000000e+00" ends as digits 2675 with exponent 1, that is 0.2675e1.
  d.Exponent = exp10 + 1;
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
  size_t lead = 0;
  while (lead < d.Digits.size() && d.Digits[lead] == '0') ++lead;
  if (lead == d.Digits.size()) return Decimal{};
  d.Digits.erase(0, lead);
  d.Exponent -= static_cast<int>(lead);
  return d;
}

}  // namespace

Decimal ToDecimal(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  return FromScientific(buf, r.ptr, std::signbit(v));
}

Decimal ToShortestDecimal(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  return FromScientific(buf, r.ptr, std::signbit(v));
}

void RoundDecimal(Decimal& d, int decimals, RoundMode mode) {
  if (d.IsZero()) return;
  // Number of leading digits to keep: 2.675 at two decimals gives 1 + 2 = 3, and the fourth digit
  // decides. At zero the first digit decides, so 60 at -2 becomes 100. Below zero the value is
  // under a tenth of the rounding unit and vanishes.
  const long keepL = static_cast<long>(d.Exponent) + decimals;
  if (keepL >= static_cast<long>(d.Digits.size())) return;
  if (keepL < 0) {
    d.Digits.clear();
    return;
  }
  const size_t keep = static_cast<size_t>(keepL);
  const char cut = d.Digits[keep];
  bool up = cut > '5';
  if (cut == '5') {
    const bool exactHalf = d.Digits.find_first_not_of('0', keep + 1) == std::string::npos;
    if (mode == RoundMode::HalfAwayFromZero || !exactHalf) {
      up = true;
    } else {
      const char previous = keep > 0 ? d.Digits[keep - 1] : '0';
      up = (previous - '0') % 2 == 1;
    }
  }
  d.Digits.resize(keep);
  if (up) {
    size_t i = keep;
    while (i > 0 && d.Digits[i - 1] == '9') d.Digits[--i] = '0';
    // The carry ran off the front: 9.995 at two decimals turns 999 into 1000 and raises the
    // exponent from 1 to 2, which gives 10.
    if (i == 0) {
      d.Digits.insert(d.Digits.begin(), '1');
      ++d.Exponent;
    } else {
      ++d.Digits[i - 1];
    }
  }
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
}

double ToDouble(const Decimal& d) {
  if (d.IsZero()) return d.Negative ? -0.0 : 0.0;
  const std::string text = (d.Negative ? "-0." : "0.") + d.Digits + "e" + std::to_string(d.Exponent);
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

}  // namespace detail

namespace {

double RoundWith(double v, int decimals, detail::RoundMode mode) {
  // Infinity and NaN have no digits to round.
  if (!std::isfinite(v)) return v;
  auto d = detail::ToDecimal(v);
  detail::RoundDecimal(d, decimals, mode);
  return detail::ToDouble(d);
}

int64_t ToInt64(double v) {
  // The negated test also catches NaN, which yields the maximum. The limit lies just under 2^63,
  // so the cast below stays in range.
  if (!(std::fabs(v) < 9.2e18)) return v < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(v);
}

}  // namespace

double RoundHalfAwayFromZero(double v, int decimals) {
  return RoundWith(v, decimals, detail::RoundMode::HalfAwayFromZero);
}

double RoundHalfEven(double v, int decimals) { return RoundWith(v, decimals, detail::RoundMode::HalfEven); }

// Integer rounding works on the binary value itself: a double that is
// exactly a half is the only tie, and nearbyint breaks ties to even.
int64_t Round(double v) { return ToInt64(std::nearbyint(v)); }

int64_t Trunc(double v) { return ToInt64(std::trunc(v)); }

}  // namespace rtl
