#pragma once
// Text, number and date conversions of the runtime, always with the fixed
// Brazilian settings (decimal comma, thousands point, dd/mm/yyyy, Portuguese
// month and day names), never the machine's locale. Texts are UTF-8; lengths
// and positions count characters, not bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/DateTime.h"

namespace rtl {

// Strings
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
std::string UpperCase(std::string_view s);      // ASCII only
std::string LowerCase(std::string_view s);      // ASCII only
std::string AnsiUpperCase(std::string_view s);  // accented letters too
std::string AnsiLowerCase(std::string_view s);
int CompareText(std::string_view a, std::string_view b);  // ASCII, case ignored
bool SameText(std::string_view a, std::string_view b);
std::string IntToStr(int64_t v);
std::string IntToHex(uint64_t v, int digits);  // upper case, at least digits

// Numbers from text (Brazilian settings). The plain forms raise EConvertError.
int StrToInt(std::string_view s);
int64_t StrToInt64(std::string_view s);
int StrToIntDef(std::string_view s, int def);
double StrToFloat(std::string_view s);
double StrToFloatDef(std::string_view s, double def);
bool StrToBool(std::string_view s);

// Numbers to text
std::string FloatToStr(double v);  // shortest text that reads back, decimal comma
std::string FormatFloat(std::string_view mask, double v);

// Dates
std::string DateToStr(TDateTime d);      // dd/mm/yyyy
std::string DateTimeToStr(TDateTime d);  // dd/mm/yyyy, plus hh:nn:ss when there is a time
std::string FormatDateTime(std::string_view pattern, TDateTime d);
TDateTime StrToDate(std::string_view s);
TDateTime StrToDateDef(std::string_view s, TDateTime def);
TDateTime StrToDateTime(std::string_view s);

}  // namespace rtl
