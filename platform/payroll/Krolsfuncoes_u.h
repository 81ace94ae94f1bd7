#pragma once
// Krolsfuncoes_u: the payroll services the reports share. This header is the
// one declaration point of the unit; the formatters and predicates come first,
// the database-backed routines follow in their own block at the end.
#include <string>
#include <string_view>

#include "rtl/DateTime.h"
#include "rtl/Variant.h"

namespace Krolsfuncoes_u {

// The unit's global mask object. The reference formatters take it as an
// argument and hand it on; it carries no settings of its own.
struct TMask {};
inline const TMask Mask{};

// A value through one of the unit's format descriptors ("TR(11,2);AR;ED;..."),
// see Krolsfuncoes_u_format.cpp for the grammar. A plain picture without a
// descriptor ("0000") is applied as a number format.
std::string kFormatStr(std::string_view descriptor, const rtl::Variant& value);

// Minutes as an hour text: "7,50" when horaCent (centesimal hours), else
// "7:30". pad is a run of "0": its length is the minimum digits of the hour
// part. The text form of horaCent accepts "1", "True", "T", "S" (any case).
std::string FormatTime(double minutes, bool horaCent, std::string_view pad = "00");
std::string FormatTime(double minutes, std::string_view horaCent, std::string_view pad = "00");

// An hour reference in the form the hour-format flag asks for: the value is in
// hours (with the minutes as the decimal fraction when not centesimal).
std::string GetValueFormatted(double value, int tipo, int coluna, std::string_view horaCent,
                              bool arredonda, const void* objeto = nullptr, bool flag1 = false,
                              bool flag2 = true);
std::string GetValueFormatted(double value, int tipo, int coluna, bool horaCent, bool arredonda,
                              const void* objeto = nullptr, bool flag1 = false, bool flag2 = true);

// The organisational-unit code cut to its first n levels ("97.09.07", 2 ->
// "97.09"); a code with n levels or fewer comes back whole.
std::string PontoIdenta(std::string_view code, int n);

// Whether item n is checked in a multiple-choice value: the ";"-separated item
// numbers (from 1), possibly wrapped in ";" (";1;3;").
bool BitLigado(std::string_view list, int n);
bool BitLigado(const rtl::Variant& list, int n);

// The month's name in Portuguese ("janeiro" ... "dezembro").
std::string MonthName(int month);
std::string MonthName(rtl::TDateTime date);

}  // namespace Krolsfuncoes_u
