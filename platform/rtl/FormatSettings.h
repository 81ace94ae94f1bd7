#pragma once
// The one set of format settings the whole runtime uses: Brazilian Portuguese,
// fixed at compile time. Nothing reads the machine's locale, so a report
// prints and parses the same texts on every machine.
//
// Name capitalisation: month names and long weekday names are lower case, as
// written in running text ("5 de outubro de 1988"); the short weekday names
// are capitalised ("Dom", "Seg" ...), as the day lists print them.
#include <array>
#include <string_view>

namespace rtl {

struct TFormatSettings {
  char DecimalSeparator;
  char ThousandSeparator;
  char DateSeparator;
  char TimeSeparator;
  std::string_view ShortDateFormat;
  std::string_view LongDateFormat;
  std::string_view ShortTimeFormat;
  std::string_view LongTimeFormat;
  std::string_view TimeAMString;
  std::string_view TimePMString;
  std::array<std::string_view, 12> ShortMonthNames;  // [0] = January
  std::array<std::string_view, 12> LongMonthNames;
  std::array<std::string_view, 7> ShortDayNames;  // [0] = Sunday
  std::array<std::string_view, 7> LongDayNames;
  // Two-digit years read by StrToDate fall within this many years before the
  // current year and the rest of the century after it.
  int TwoDigitYearCenturyWindow;
};

inline constexpr TFormatSettings FormatSettings{
    ',',
    '.',
    '/',
    ':',
    "dd/mm/yyyy",
    "d 'de' mmmm 'de' yyyy",
    "hh:nn",
    "hh:nn:ss",
    "AM",
    "PM",
    {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"},
    {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto", "setembro", "outubro",
     "novembro", "dezembro"},
    {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"},
    {"domingo", "segunda-feira", "terça-feira", "quarta-feira", "quinta-feira", "sexta-feira", "sábado"},
    50,
};

}  // namespace rtl
