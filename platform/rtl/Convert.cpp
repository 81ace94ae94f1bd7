// Numbers and Booleans from text.
#include <charconv>
#include <limits>
#include <string>

#include "rtl/ConversaoTexto.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace rtl {

namespace {

// Only leading blanks are skipped here. The number parsers built on this must consume the text to
// its end, so " 12" reads but "12 " fails.
size_t SkipLeadingBlanks(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return i;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts an optional sign, then decimal digits or hexadecimal after "$" or "0x", so "-$10" gives
// -16. out is written only on success, and callers keep their previous value on failure.
bool ParseInt64(std::string_view s, int64_t& out) {
  size_t i = SkipLeadingBlanks(s);
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Refuses an empty or blank text, a lone sign and a bare prefix such as "$", which would
  // otherwise pass as 0.
  if (i >= s.size()) return false;
  uint64_t magnitude = 0;
  // The negative side reaches one further than the positive, so the lowest int64_t can be read.
  const uint64_t limit = negative ? uint64_t{1} << 63 : static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  for (; i < s.size(); ++i) {
    const int digit = base == 16 ? HexDigit(s[i]) : (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1);
    if (digit < 0) return false;
    // Tested before multiplying, so magnitude cannot pass the limit. With the positive limit
    // 9223372036854775807 and magnitude 922337203685477580, a next digit 7 fits and 8 is refused.
    if (magnitude > (limit - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(base)) return false;
    magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
  }
  // Negating while still unsigned avoids the signed overflow that a magnitude of 2^63 would cause.
  out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

[[noreturn]] void NotInteger(std::string_view s) {
  throw EConversaoTexto(std::string(s), TTipoConversao::Inteiro);
}

}  // namespace

bool TryStrToInt64(std::string_view s, int64_t& v) { return ParseInt64(s, v); }

bool TryStrToInt(std::string_view s, int& v) {
  int64_t wide = 0;
  // Range is checked on the signed 64-bit value, so "$FFFFFFFF" is 4294967295 and is refused, not
  // wrapped to -1.
  if (!ParseInt64(s, wide) || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
    return false;
  v = static_cast<int>(wide);
  return true;
}

int StrToInt(std::string_view s) {
  int v = 0;
  if (!TryStrToInt(s, v)) NotInteger(s);
  return v;
}

int64_t StrToInt64(std::string_view s) {
  int64_t v = 0;
  if (!TryStrToInt64(s, v)) NotInteger(s);
  return v;
}

// The default covers out-of-range numbers as well as malformed text.
int StrToIntDef(std::string_view s, int def) {
  int v = 0;
  return TryStrToInt(s, v) ? v : def;
}

int64_t StrToInt64Def(std::string_view s, int64_t def) {
  int64_t v = 0;
  return TryStrToInt64(s, v) ? v : def;
}

// Rebuilds the number with '.' as its decimal point, since from_chars ignores FormatSettings.
// Thousands separators are not handled here.
bool TryStrToFloat(std::string_view s, double& v) {
  size_t i = SkipLeadingBlanks(s);
  std::string text;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) text += s[i++];
  size_t mantissaDigits = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++mantissaDigits) text += s[i];
  if (i < s.size() && s[i] == FormatSettings.DecimalSeparator) {
    text += '.';
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++mantissaDigits) text += s[i];
  }
  // One digit on either side of the separator is enough. This also guarantees that text is not
  // empty when text[0] is read below.
  if (mantissaDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    text += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) text += s[i++];
    size_t expDigits = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++expDigits) text += s[i];
    if (expDigits == 0) return false;
  }
  if (i != s.size()) return false;
  // from_chars accepts a leading '-' but not a '+'.
  const char* b = text.data() + (text[0] == '+' ? 1 : 0);
  double parsed = 0;
  const auto r = std::from_chars(b, text.data() + text.size(), parsed);
  // An exponent too large for a double, as in "1e999", fails here and leaves v untouched.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  v = parsed;
  return true;
}

// Strips valid thousands separators and leaves the rest to TryStrToFloat. With '.' for thousands
// and ',' for decimals, "1.234,56" becomes "1234,56" and reads as 1234.56.
bool TryStrToValor(std::string_view s, double& v) {
  const std::string t = Trim(s);
  const size_t virgula = t.find(FormatSettings.DecimalSeparator);
  const std::string_view inteira = std::string_view(t).substr(0, virgula);
  std::string semPontos;
  // Thousands points only between groups of three digits of the whole part.
  if (inteira.find(FormatSettings.ThousandSeparator) != std::string_view::npos) {
    size_t inicio = inteira.empty() || inteira[0] == '-' || inteira[0] == '+' ? 1 : 0;
    semPontos = std::string(inteira.substr(0, inicio));
    size_t grupo = 0;
    bool primeiro = true;
    // Runs one step past the end so that the last group is checked too.
    for (size_t i = inicio; i <= inteira.size(); ++i) {
      if (i == inteira.size() || inteira[i] == FormatSettings.ThousandSeparator) {
        // The first group may have one to three characters, later ones exactly three: "12.345"
        // passes, "1.23" and "1234.567" fail.
        if (grupo == 0 || grupo > 3 || (!primeiro && grupo != 3)) return false;
        primeiro = false;
        grupo = 0;
        continue;
      }
      ++grupo;
      // Characters are counted without checking that they are digits; TryStrToFloat rejects
      // strays.
      semPontos += inteira[i];
    }
    if (virgula != std::string::npos) semPontos += t.substr(virgula);
  } else {
    semPontos = t;
  }
  // Exponents are refused here, though TryStrToFloat would take "1e3".
  if (semPontos.find_first_of("eE") != std::string::npos) return false;
  return TryStrToFloat(semPontos, v);
}

double StrToFloat(std::string_view s) {
  double v = 0;
  if (!TryStrToFloat(s, v)) throw EConversaoTexto(std::string(s), TTipoConversao::Numero);
  return v;
}

double StrToFloatDef(std::string_view s, double def) {
  double v = 0;
  return TryStrToFloat(s, v) ? v : def;
}

// Tries the words first, then any number TryStrToFloat can read: zero is false, anything else,
// such as "-1", is true.
bool TryStrToBool(std::string_view s, bool& v) {
  if (SameText(s, "True")) {
    v = true;
    return true;
  }
  if (SameText(s, "False")) {
    v = false;
    return true;
  }
  double number = 0;
  if (!TryStrToFloat(s, number)) return false;
  v = number != 0;
  return true;
}

bool StrToBool(std::string_view s) {
  bool v = false;
  if (!TryStrToBool(s, v)) throw EConversaoTexto(std::string(s), TTipoConversao::Logico);
  return v;
}

bool StrToBoolDef(std::string_view s, bool def) {
  bool v = false;
  return TryStrToBool(s, v) ? v : def;
}

}  // namespace rtl
