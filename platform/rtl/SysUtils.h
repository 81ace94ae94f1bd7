#pragma once
// Text, number and date conversions of the runtime, always with the fixed
// Brazilian settings of rtl/FormatSettings.h (decimal comma, thousands point,
// dd/mm/yyyy, Portuguese month and day names), never the machine's locale.
// Texts are UTF-8; lengths and positions count characters, not bytes.
//
// Reading texts: a leading blank is accepted, a trailing one is not
// (" 12" is 12, "12 " is an error), for numbers, Booleans and dates alike;
// callers that read typed input trim it first.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/DateUtils.h"
#include "rtl/FormatSettings.h"
#include "rtl/Rounding.h"
#include "rtl/StrUtils.h"
#include "rtl/Variant.h"

namespace rtl {

// Numbers from text. Integers: optional sign, decimal digits, or hexadecimal
// after "$" or "0x". The plain forms raise EConvertError, the Def forms give
// def on any bad text, the Try forms answer false.
int StrToInt(std::string_view s);
int64_t StrToInt64(std::string_view s);
int StrToIntDef(std::string_view s, int def);
int64_t StrToInt64Def(std::string_view s, int64_t def);
bool TryStrToInt(std::string_view s, int& v);
bool TryStrToInt64(std::string_view s, int64_t& v);
// Decimals with a comma ("1234,5", "-0,25", "1,5E3"); no thousands points.
double StrToFloat(std::string_view s);
double StrToFloatDef(std::string_view s, double def);
bool TryStrToFloat(std::string_view s, double& v);
// An amount as the reports print it, with or without thousands points:
// "1.000,00", "1000,00", "1000", "-1.234,5"; a point out of place, a point
// as the decimal separator or an exponent answers false.
bool TryStrToValor(std::string_view s, double& v);
// "True"/"False" in any case, or a number (0 is false, anything else true).
bool StrToBool(std::string_view s);
bool StrToBoolDef(std::string_view s, bool def);
bool TryStrToBool(std::string_view s, bool& v);

// Numbers to text.
// The shortest text that reads back to the same double, decimal comma, no
// thousands separator: 0.1 -> "0,1", 1234.5 -> "1234,5", 1e20 -> "1E20".
std::string FloatToStr(double v);
// Mask formatting: "0" forced digit, "#" optional digit, "." decimal point
// (printed ","), "," anywhere switches on thousands grouping (printed "."),
// quoted texts and other characters print as they are; up to three sections
// "positive;negative;zero". Rounds half away from zero on the decimal value;
// a negative number prints with a leading "-". FormatFloat("#####", 0) is "".
std::string FormatFloat(std::string_view mask, double v);

// printf-like formatting with the runtime's placeholders:
//   %[index:][-][width][.precision]type, width and precision may be "*";
//   s text (any scalar value), d decimal integer (precision = minimum digits),
//   u as d, x upper-case hexadecimal, f fixed (default 2 decimals), n fixed
//   with thousands points, e scientific, g general; "%%" is "%". d, u and x
//   take integers only; f, n, e and g take integers too; values round half
//   away from zero like FormatFloat.
// "%1:s" takes argument 1 and later placeholders go on from argument 2; "%:s"
// takes the next argument. A missing argument or a kind that does not fit the
// type raises EConvertError.
std::string Format(std::string_view fmt, const std::vector<Variant>& args);
std::string Format(std::string_view fmt, std::initializer_list<Variant> args);

// Dates to text.
std::string DateToStr(TDateTime d);      // dd/mm/yyyy
std::string TimeToStr(TDateTime d);      // hh:nn:ss
std::string DateTimeToStr(TDateTime d);  // dd/mm/yyyy, plus " hh:nn:ss" when there is a time
// Patterns (letters in any case): d dd ddd dddd, ddddd (short date), dddddd
// (long date), m mm mmm mmmm (minutes right after an h), yy, yyy or yyyy (four
// digits), h hh, n nn, s ss, z zzz, t tt, am/pm a/p ampm, c, "/" and ":"
// separators, "..." and '...' literals. mmmm is "outubro", ddd "Qua".
std::string FormatDateTime(std::string_view pattern, TDateTime d);

// Dates from text: dd/mm/yyyy, also d/m/yy (two-digit years within the
// century window of FormatSettings) and dd/mm (current year). StrToDateTime
// also takes a time "hh:nn[:ss[.zzz]]" after the date, or a time alone.
TDateTime StrToDate(std::string_view s);
TDateTime StrToDateDef(std::string_view s, TDateTime def);
bool TryStrToDate(std::string_view s, TDateTime& d);
TDateTime StrToDateTime(std::string_view s);
TDateTime StrToDateTimeDef(std::string_view s, TDateTime def);
bool TryStrToDateTime(std::string_view s, TDateTime& d);

// Ownership points of the reports: freeing is resetting the owner.
template <class T>
void FreeAndNil(std::unique_ptr<T>& p) {
  p.reset();
}

}  // namespace rtl
