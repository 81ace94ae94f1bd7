// FloatToStr, FormatFloat and Format.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "rtl/Decimal.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace rtl {

namespace {

using detail::Decimal;
using detail::RoundMode;

constexpr char kDecimal = FormatSettings.DecimalSeparator;
constexpr char kThousand = FormatSettings.ThousandSeparator;

// NaN is tested first: it compares false with 0 and would otherwise print as INF.
std::string NonFinite(double v) {
  if (std::isnan(v)) return "NAN";
  return v < 0 ? "-INF" : "INF";
}

// Integer digits of a rounded decimal ("" when below one).
std::string IntegerDigits(const Decimal& d) {
  if (d.IsZero() || d.Exponent <= 0) return {};
  // substr stops at the end of Digits and the append fills the rest: "12" with Exponent 4 gives
  // "1200".
  std::string s = d.Digits.substr(0, static_cast<size_t>(d.Exponent));
  s.append(static_cast<size_t>(d.Exponent) - s.size(), '0');
  return s;
}

// Exactly `count` fraction digits of a rounded decimal.
std::string FractionDigits(const Decimal& d, int count) {
  std::string s;
  for (int k = 0; k < count; ++k) {
    // 0.05 is "5" with Exponent -1: fraction digit 0 falls at -1 and prints '0', digit 1 falls at
    // 0 and prints '5'.
    const long at = static_cast<long>(k) + d.Exponent;  // index into Digits of fraction digit k
    s += (at >= 0 && at < static_cast<long>(d.Digits.size())) ? d.Digits[static_cast<size_t>(at)] : '0';
  }
  return s;
}

// A separator follows a digit when the count of digits still to come is a multiple of three, so
// 1234567 breaks after 1 and after 4.
std::string Group(const std::string& digits) {
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    out += digits[i];
    const size_t rest = digits.size() - 1 - i;
    if (rest > 0 && rest % 3 == 0) out += kThousand;
  }
  return out;
}

// Fixed notation of v with `decimals` digits, half away from zero.
std::string Fixed(double v, int decimals, bool thousands) {
  if (!std::isfinite(v)) return NonFinite(v);
  Decimal d = detail::ToDecimal(v);
  detail::RoundDecimal(d, decimals, RoundMode::HalfAwayFromZero);
  std::string ip = IntegerDigits(d);
  if (ip.empty()) ip = "0";
  // The sign is decided after rounding, so -0.001 with two decimals prints without a minus.
  std::string out = (d.Negative && !d.IsZero()) ? "-" : "";
  out += thousands ? Group(ip) : ip;
  if (decimals > 0) out += kDecimal + FractionDigits(d, decimals);
  return out;
}

// General notation of a decimal: fixed while the exponent is moderate, else
// "d,dddE[-]x".
std::string General(const Decimal& d, int precision) {
  if (d.IsZero()) return "0";
  std::string out = d.Negative ? "-" : "";
  // The value is 0.Digits times a power of ten, so with precision 15 the number 1e14 (Exponent 15)
  // stays fixed and 1e15 (Exponent 16) does not. At the low end 0.0001 (Exponent -3) stays fixed
  // and 0.00001 becomes 1E-5.
  if (d.Exponent > precision || d.Exponent < -3) {
    out += d.Digits[0];
    if (d.Digits.size() > 1) out += kDecimal + d.Digits.substr(1);
    out += "E" + std::to_string(d.Exponent - 1);
    return out;
  }
  if (d.Exponent <= 0) {
    out += "0";
    out += kDecimal;
    out.append(static_cast<size_t>(-d.Exponent), '0');
    return out + d.Digits;
  }
  out += IntegerDigits(d);
  if (static_cast<int>(d.Digits.size()) > d.Exponent)
    out += kDecimal + d.Digits.substr(static_cast<size_t>(d.Exponent));
  return out;
}

// "d,ddddE+ddd" with `precision` significant digits.
std::string Scientific(double v, int precision) {
  if (!std::isfinite(v)) return NonFinite(v);
  if (precision < 1) precision = 1;
  if (precision > 18) precision = 18;
  Decimal d = detail::ToDecimal(v);
  int exp10 = 0;
  std::string digits(static_cast<size_t>(precision), '0');
  if (!d.IsZero()) {
    // Keeps precision significant digits: 1234.5 has Exponent 4, so precision 3 rounds at -1
    // decimals and leaves "123". exp10 is read afterwards, as a carry such as 999.9 to 1000 raises
    // the Exponent.
    detail::RoundDecimal(d, precision - d.Exponent, RoundMode::HalfAwayFromZero);
    exp10 = d.Exponent - 1;
    for (size_t i = 0; i < digits.size() && i < d.Digits.size(); ++i) digits[i] = d.Digits[i];
  }
  std::string e = std::to_string(std::abs(exp10));
  e.insert(0, e.size() < 3 ? 3 - e.size() : 0, '0');
  std::string out = (d.Negative && !d.IsZero()) ? "-" : "";
  out += digits[0];
  if (precision > 1) out += kDecimal + digits.substr(1);
  return out + "E" + (exp10 < 0 ? "-" : "+") + e;
}

// ---- FormatFloat ----------------------------------------------------------

std::vector<std::string_view> SplitSections(std::string_view mask) {
  // The views point into mask and keep their quotes. The tail is pushed even when empty, so there
  // is at least one section, and FormatFloat relies on that for sections[0].
  std::vector<std::string_view> out;
  size_t from = 0;
  char quote = 0;
  for (size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      out.push_back(mask.substr(from, i - from));
      from = i + 1;
    }
  }
  out.push_back(mask.substr(from));
  return out;
}

// ForcedInt and ForcedDec are the least digits to print on either side of the point, zeros
// included. "#,##0.00" gives IntPlaceholders 4, ForcedInt 1, DecPlaceholders 2 and ForcedDec 2.
struct MaskShape {
  int IntPlaceholders = 0;
  int ForcedInt = 0;
  int DecPlaceholders = 0;
  int ForcedDec = 0;
  bool Thousands = false;
  bool HasPoint = false;
};

MaskShape Analyse(std::string_view section) {
  MaskShape m;
  int firstZero = -1;
  char quote = 0;
  for (char c : section) {
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    switch (c) {
      case '"':
      case '\'': quote = c; break;
      case ',': m.Thousands = true; break;
      case '.': m.HasPoint = true; break;
      case '0':
      case '#':
        if (m.HasPoint) {
          ++m.DecPlaceholders;
          // The last '0' wins, so "0.0#0#" forces three decimals.
          if (c == '0') m.ForcedDec = m.DecPlaceholders;
        } else {
          if (c == '0' && firstZero < 0) firstZero = m.IntPlaceholders;
          ++m.IntPlaceholders;
        }
        break;
      default: break;
    }
  }
  // Integer placeholders from the first '0' rightwards are forced: "0##" prints at least three
  // digits.
  m.ForcedInt = firstZero < 0 ? 0 : m.IntPlaceholders - firstZero;
  return m;
}

// d must already be rounded to the section's decimal places, since digits beyond them are cut
// here. The sign of d is ignored; minus decides, and it goes before any literal text.
std::string ApplySection(std::string_view section, const Decimal& d, bool minus) {
  const MaskShape m = Analyse(section);
  std::string ip = IntegerDigits(d);
  if (static_cast<int>(ip.size()) < m.ForcedInt) ip.insert(0, static_cast<size_t>(m.ForcedInt) - ip.size(), '0');
  // Takes a digit for every decimal placeholder, then drops the trailing zeros that no '0' forces:
  // 1.5 under "0.0##" gives "500" and then "5".
  std::string fp = FractionDigits(d, m.DecPlaceholders);
  while (static_cast<int>(fp.size()) > m.ForcedDec && fp.back() == '0') fp.pop_back();

  std::string out = minus ? "-" : "";
  const int n = static_cast<int>(ip.size());
  // Grouping goes by the distance from the last integer digit, so literals between placeholders do
  // not shift it.
  auto emitDigit = [&](int i) {  // i: index into ip
    out += ip[static_cast<size_t>(i)];
    const int rest = n - 1 - i;
    if (m.Thousands && rest > 0 && rest % 3 == 0) out += kThousand;
  };
  int intSeen = 0, decSeen = 0;
  bool pointDone = false, intDone = false;
  // A section such as ".00" has no placeholder for integer digits; they go before the point, or at
  // the end when there is no point. intDone keeps the final call from writing them twice.
  auto emitIntegerWithoutPlaceholders = [&]() {
    if (m.IntPlaceholders == 0 && !intDone) {
      for (int i = 0; i < n; ++i) emitDigit(i);
      intDone = true;
    }
  };
  char quote = 0;
  for (char c : section) {
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        out += c;
      continue;
    }
    switch (c) {
      case '"':
      case '\'': quote = c; break;
      case ',': break;
      case '.':
        if (pointDone) break;
        emitIntegerWithoutPlaceholders();
        pointDone = true;
        // With all decimals trimmed away the separator goes too: 2 under "0.##" prints as "2".
        if (!fp.empty()) out += kDecimal;
        break;
      case '0':
      case '#':
        if (!pointDone) {
          // Placeholder k stands for the digit (IntPlaceholders - 1 - k)
          // places left of the point; the first one also takes every digit
          // the mask has no room for.
          const int place = m.IntPlaceholders - 1 - intSeen;
          const int first = intSeen == 0 ? 0 : n - 1 - place;
          // 1234567 under "#,##0": the first of four placeholders writes 1234, the others 5, 6 and
          // 7. For the number 5 the upper bound is negative until the last placeholder, and max
          // keeps the start from a negative index.
          for (int i = std::max(first, 0); i <= n - 1 - place; ++i) emitDigit(i);
          ++intSeen;
        } else {
          if (decSeen < static_cast<int>(fp.size())) out += fp[static_cast<size_t>(decSeen)];
          ++decSeen;
        }
        break;
      default: out += c; break;
    }
  }
  emitIntegerWithoutPlaceholders();
  return out;
}

// ---- Format ---------------------------------------------------------------

[[noreturn]] void BadFormat(std::string_view fmt) {
  throw EConvertError("Formato '" + std::string(fmt) + "' inválido ou incompatível com o argumento");
}

bool IsIntegerKind(const Variant& v) { return v.Type() == VarType::Integer; }
bool IsFloatKind(const Variant& v) {
  return v.Type() == VarType::Integer || v.Type() == VarType::Double || v.Type() == VarType::Date;
}

// Text wider than width comes back whole. Length also measures the %s precision, so padding and
// cutting agree.
std::string PadTo(std::string s, int width, bool left) {
  const int pad = width - Length(s);
  if (pad <= 0) return s;
  return left ? s + std::string(static_cast<size_t>(pad), ' ') : std::string(static_cast<size_t>(pad), ' ') + s;
}

// "#,##0.00" of a whole number of cents ("-1.234,50"; zero has no sign).
std::string MoneyFromCents(long long cents) {
  // Negating as unsigned also covers the smallest long long, whose magnitude does not fit the
  // signed type.
  unsigned long long rest = cents < 0 ? 0ULL - static_cast<unsigned long long>(cents)
                                      : static_cast<unsigned long long>(cents);
  // Written backwards: two decimals, the separator, then the integer digits
  // in groups of three (at least one digit).
  char buf[40];
  char* p = buf + sizeof buf;
  *--p = static_cast<char>('0' + rest % 10);
  rest /= 10;
  *--p = static_cast<char>('0' + rest % 10);
  rest /= 10;
  *--p = kDecimal;
  int digits = 0;
  do {
    if (digits > 0 && digits % 3 == 0) *--p = kThousand;
    *--p = static_cast<char>('0' + rest % 10);
    rest /= 10;
    ++digits;
  } while (rest > 0);
  if (cents < 0) *--p = '-';
  return std::string(p, static_cast<size_t>(buf + sizeof buf - p));
}

}  // namespace

// The 15 only sets where General turns to the exponent form; it cuts no digits, so the text still
// reads back as v.
std::string FloatToStr(double v) {
  if (!std::isfinite(v)) return NonFinite(v);
  return General(detail::ToShortestDecimal(v), 15);
}

std::string FormatFloat(std::string_view mask, double v) {
  if (!std::isfinite(v)) return NonFinite(v);
  if (mask.empty()) return FloatToStr(v);
  if (mask == "#,##0.00") {
    // The money mask of every report line, without reading the mask: what
    // ApplySection gives for it.
    //
    // Most amounts are whole cents: v is the double nearest to n / 100. Below
    // 1e12 that quotient has at most 14 significant digits, so it is the
    // 15-digit decimal ToDecimal reads from v (v lies within half an ulp of
    // it, far less than half a step of the 15-digit grid) and rounding it to
    // two places keeps it. The text is then n's digits with the separator
    // before the last two, which the decimal path below would also give.
    if (std::fabs(v) < 1e12) {
      // n is a guess, confirmed by dividing back. 1234.5 gives 123450 and passes; 2.675 equals
      // neither 267 / 100 nor 268 / 100 and takes the decimal path, which rounds it to 2.68.
      const long long n = std::llround(v * 100.0);
      if (static_cast<double>(n) / 100.0 == v) return MoneyFromCents(n);
    }
    Decimal d = detail::ToDecimal(v);
    detail::RoundDecimal(d, 2, RoundMode::HalfAwayFromZero);
    std::string ip = IntegerDigits(d);
    if (ip.empty()) ip = "0";
    std::string out;
    out.reserve(ip.size() + ip.size() / 3 + 4);
    if (v < 0 && !d.IsZero()) out += '-';
    for (size_t i = 0; i < ip.size(); ++i) {
      out += ip[i];
      const size_t rest = ip.size() - 1 - i;
      if (rest > 0 && rest % 3 == 0) out += kThousand;
    }
    out += kDecimal;
    out += FractionDigits(d, 2);
    return out;
  }
  const auto sections = SplitSections(mask);
  const bool negative = v < 0;
  // Sections stand for positive, negative and zero, in that order. An absent or empty negative
  // section falls back to the first with a minus in front; one of its own gets no automatic sign,
  // as in "0.00;(0.00)".
  const bool ownNegative = negative && sections.size() > 1 && !sections[1].empty();
  std::string_view section = ownNegative ? sections[1] : sections[0];
  Decimal d = detail::ToDecimal(v);
  // Rounding comes before the zero test, so -0.004 under "0.00;(0.00)" counts as zero and prints
  // with the first section.
  detail::RoundDecimal(d, Analyse(section).DecPlaceholders, RoundMode::HalfAwayFromZero);
  if (d.IsZero()) {
    // What rounds to nothing prints as zero: no sign, the zero section if any.
    const bool ownZero = sections.size() > 2 && !sections[2].empty();
    return ApplySection(ownZero ? sections[2] : sections[0], Decimal{}, false);
  }
  return ApplySection(section, d, negative && !ownNegative);
}

std::string Format(std::string_view fmt, std::initializer_list<Variant> args) {
  return Format(fmt, std::vector<Variant>(args));
}

// Copies literal text up to the next '%', then reads one placeholder. Values and '*' widths and
// precisions share next, so they take arguments in the order they are read.
std::string Format(std::string_view fmt, const std::vector<Variant>& args) {
  std::string out;
  size_t next = 0;  // argument a placeholder without index takes
  auto takeArg = [&]() -> const Variant& {
    if (next >= args.size()) throw EConvertError("Falta argumento para o formato '" + std::string(fmt) + "'");
    return args[next++];
  };
  // False means no number was there, and value is 0. A '*' uses up an argument, which has to be an
  // integer.
  auto readNumber = [&](size_t& i, int& value) -> bool {  // digits or "*"
    if (i < fmt.size() && fmt[i] == '*') {
      const Variant& a = takeArg();
      if (!IsIntegerKind(a)) BadFormat(fmt);
      value = a.AsInteger();
      ++i;
      return true;
    }
    bool any = false;
    value = 0;
    while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
      value = value * 10 + (fmt[i] - '0');
      any = true;
      ++i;
    }
    return any;
  };

  for (size_t i = 0; i < fmt.size();) {
    const size_t pct = fmt.find('%', i);
    if (pct == std::string_view::npos) {
      out.append(fmt.substr(i));
      break;
    }
    out.append(fmt.substr(i, pct - i));
    i = pct + 1;
    if (i < fmt.size() && fmt[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // [index:] [-] [width] [.precision] type
    int number = 0;
    const size_t start = i;
    // A number here may be an index or a width, and only a ':' after it tells. '*' is kept out of
    // this first look, as reading it would use up an argument that the rewind does not give back.
    bool haveNumber = fmt.substr(i, 1) != "*" && readNumber(i, number);
    if (i < fmt.size() && fmt[i] == ':') {
      // Later placeholders go on from here: "%1:s %s" prints arguments 1 and 2, counted from 0.
      if (haveNumber) next = static_cast<size_t>(number);  // "%:s" keeps going with the next one
      ++i;
      haveNumber = false;
    } else if (haveNumber) {
      i = start;  // it was the width
      haveNumber = false;
    }
    bool leftAlign = false;
    if (i < fmt.size() && fmt[i] == '-') {
      leftAlign = true;
      ++i;
    }
    // -1 means no precision was given, so the type picks its default; "%.f" without digits gives
    // 0.
    int width = 0, precision = -1;
    readNumber(i, width);
    if (i < fmt.size() && fmt[i] == '.') {
      ++i;
      int p = 0;
      readNumber(i, p);
      precision = p;
    }
    if (i >= fmt.size()) BadFormat(fmt);
    const char type = static_cast<char>(fmt[i] | 0x20);  // lower case
    ++i;
    // Taken after width and precision, so "%*d" expects the width before the value.
    const Variant& arg = takeArg();
    if (arg.IsArray()) BadFormat(fmt);
    std::string text;
    switch (type) {
      case 'd':
      case 'u': {
        if (!IsIntegerKind(arg)) BadFormat(fmt);
        const int64_t v = arg.AsInt64();
        // The unsigned magnitude covers the smallest int64_t too. Zeros are added before the sign
        // is put in front: -42 with "%.5d" gives "-00042".
        std::string digits = std::to_string(v < 0 ? -static_cast<uint64_t>(v) : static_cast<uint64_t>(v));
        if (precision > static_cast<int>(digits.size())) digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
        text = (v < 0 ? "-" : "") + digits;
        break;
      }
      case 'x':
        if (!IsIntegerKind(arg)) BadFormat(fmt);
        text = IntToHex(static_cast<uint64_t>(arg.AsInt64()), precision < 0 ? 0 : precision);
        break;
      case 'f':
      case 'n':
        if (!IsFloatKind(arg)) BadFormat(fmt);
        text = Fixed(arg.AsFloat(), precision < 0 ? 2 : precision, type == 'n');
        break;
      case 'e':
        if (!IsFloatKind(arg)) BadFormat(fmt);
        text = Scientific(arg.AsFloat(), precision < 0 ? 15 : precision);
        break;
      case 'g': {
        if (!IsFloatKind(arg)) BadFormat(fmt);
        const double v = arg.AsFloat();
        if (!std::isfinite(v)) {
          text = NonFinite(v);
          break;
        }
        const int p = (precision < 1 || precision > 15) ? 15 : precision;
        Decimal d = detail::ToDecimal(v);
        // Rounds to p significant digits, and General compares the Exponent with the same p:
        // 1234.5 under "%.3g" becomes 1230, whose Exponent 4 exceeds 3 and selects the exponent
        // form.
        if (!d.IsZero()) detail::RoundDecimal(d, p - d.Exponent, RoundMode::HalfAwayFromZero);
        text = General(d, p);
        break;
      }
      case 's':
        text = arg.AsString();
        // For text the precision is a maximum length, not a minimum number of digits.
        if (precision >= 0 && Length(text) > precision) text = Copy(text, 1, precision);
        break;
      default: BadFormat(fmt);
    }
    out += PadTo(std::move(text), width, leftAlign);
  }
  return out;
}

}  // namespace rtl
