// Minimal first cut; the runtime component replaces it.
#include "rtl/SysUtils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "rtl/Exception.h"

namespace rtl {

// The unsigned comparison keeps the bytes of accented letters, negative where char is signed, from
// counting as blanks. An all-blank text ends with b equal to e and gives "".
std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

int64_t StrToInt64(std::string_view s) {
  std::string t(s);
  char* end = nullptr;
  long long v = std::strtoll(t.c_str(), &end, 10);
  // A character left at end means the text was not read whole, so "12x" and "12 " raise. An empty
  // text leaves end on its terminator and needs its own test.
  if (t.empty() || *end) throw EConvertError("'" + t + "' is not a valid integer value");
  return v;
}

double StrToFloat(std::string_view s) {
  std::string t(s);
  // The parse runs on a copy with commas turned into points, "1234,5" as "1234.5"; the error
  // message quotes s as given.
  for (auto& c : t)
    if (c == ',') c = '.';
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  if (t.empty() || *end) throw EConvertError("'" + std::string(s) + "' is not a valid floating point value");
  return v;
}

bool StrToBool(std::string_view s) {
  std::string t = Trim(s);
  if (t == "True" || t == "true" || t == "TRUE" || t == "-1" || t == "1") return true;
  if (t == "False" || t == "false" || t == "FALSE" || t == "0") return false;
  throw EConvertError("'" + t + "' is not a valid boolean value");
}

std::string FloatToStr(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  std::string r(buf);
  for (auto& c : r)
    if (c == '.') c = ',';
  return r;
}

std::string DateTimeToStr(TDateTime d) { return FloatToStr(d.Val); }
TDateTime StrToDateTime(std::string_view s) { return TDateTime(StrToFloat(s)); }

}  // namespace rtl
