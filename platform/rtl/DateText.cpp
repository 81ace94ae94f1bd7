// Dates to and from text.
#include <cmath>
#include <string>

#include "rtl/ConversaoTexto.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace rtl {

namespace {

constexpr const TFormatSettings& FS = FormatSettings;

char Up(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Pads with zeros but does not cut: Num(7, 2) gives "07", Num(123, 2) gives "123".
std::string Num(int v, int minDigits) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) < minDigits) s.insert(0, static_cast<size_t>(minDigits) - s.size(), '0');
  return s;
}

// at must not lie beyond the end of s: the subtraction is unsigned and would wrap.
bool StartsWithText(std::string_view s, size_t at, std::string_view word) {
  return s.size() - at >= word.size() && SameText(s.substr(at, word.size()), word);
}

struct Parts {
  int Year, Month, Day, Hour, Min, Sec, MSec;
};

// Both decoders round the moment to the millisecond in the same way, so a hair before midnight
// gives the next day together with 00:00:00.000.
Parts PartsOf(TDateTime d) {
  Parts p{};
  DecodeDate(d, p.Year, p.Month, p.Day);
  DecodeTime(d, p.Hour, p.Min, p.Sec, p.MSec);
  return p;
}

// Reads the pattern in runs of one letter, case ignored; the run length picks the form. Letters
// that stand for a whole format call back in here with depth + 1 and write nothing at depth 2, so
// settings that refer to each other cannot recurse without end.
void AppendFormat(std::string& out, std::string_view f, const Parts& p, TDateTime d, int depth) {
  // A 12-hour clock when an am/pm marker appears anywhere in the pattern.
  const bool twelveHour = [&] {
    for (size_t i = 0; i < f.size(); ++i)
      if (StartsWithText(f, i, "am/pm") || StartsWithText(f, i, "a/p") || StartsWithText(f, i, "ampm")) return true;
    return false;
  }();
  // The last pattern letter met, kept across separators and quoted text: in "hh:mm" the m after h
  // means minutes, in "dd/mm" it is the month.
  char lastLetter = 0;
  for (size_t i = 0; i < f.size();) {
    const char c = f[i];
    const char u = Up(c);
    size_t count = 1;
    while (i + count < f.size() && Up(f[i + count]) == u) ++count;
    switch (u) {
      case '"':
      case '\'': {
        // A quoted run ends at the same character that opened it, so the other kind of quote can
        // stand inside. Without a closing quote the rest of the pattern is literal.
        const size_t end = f.find(c, i + 1);
        const size_t stop = end == std::string_view::npos ? f.size() : end;
        out.append(f.substr(i + 1, stop - i - 1));
        i = stop == f.size() ? stop : stop + 1;
        continue;
      }
      case 'D':
        if (count <= 2)
          out += Num(p.Day, static_cast<int>(count));
        else if (count == 3)
          out += FS.ShortDayNames[static_cast<size_t>(DayOfWeek(d) - 1)];
        else if (count == 4)
          out += FS.LongDayNames[static_cast<size_t>(DayOfWeek(d) - 1)];
        else if (depth < 2)
          AppendFormat(out, count == 5 ? FS.ShortDateFormat : FS.LongDateFormat, p, d, depth + 1);
        break;
      case 'M':
        if (lastLetter == 'H' && count <= 2)
          out += Num(p.Min, static_cast<int>(count));
        else if (count <= 2)
          out += Num(p.Month, static_cast<int>(count));
        else if (count == 3)
          out += FS.ShortMonthNames[static_cast<size_t>(p.Month - 1)];
        else
          out += FS.LongMonthNames[static_cast<size_t>(p.Month - 1)];
        break;
      case 'Y':
        // One or two letters give the last two digits (2005 becomes "05"), three or more give
        // four.
        out += count <= 2 ? Num(p.Year % 100, 2) : Num(p.Year, 4);
        break;
      case 'H': {
        int h = p.Hour;
        // Midnight and noon both read 12 on this clock: hours 0 and 12 give 12, hour 13 gives 1.
        if (twelveHour) h = h % 12 == 0 ? 12 : h % 12;
        out += Num(h, count >= 2 ? 2 : 1);
        break;
      }
      case 'N': out += Num(p.Min, count >= 2 ? 2 : 1); break;
      case 'S': out += Num(p.Sec, count >= 2 ? 2 : 1); break;
      case 'Z': out += Num(p.MSec, count >= 3 ? 3 : 1); break;
      case 'T':
        if (depth < 2) AppendFormat(out, count == 1 ? FS.ShortTimeFormat : FS.LongTimeFormat, p, d, depth + 1);
        break;
      case 'C':
        if (depth < 2) {
          AppendFormat(out, FS.ShortDateFormat, p, d, depth + 1);
          // At exactly midnight the time is left out, so a plain date prints without 00:00:00.
          if (p.Hour || p.Min || p.Sec || p.MSec) {
            out += ' ';
            AppendFormat(out, FS.LongTimeFormat, p, d, depth + 1);
          }
        }
        break;
      case 'A':
        // i moves by the length of the marker, as count covers just the run of a's. The case of
        // the first letter sets the case of the output, except for "ampm", whose text comes from
        // the settings.
        if (StartsWithText(f, i, "am/pm")) {
          const bool upper = f[i] == 'A';
          out += p.Hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
          i += 5;
        } else if (StartsWithText(f, i, "a/p")) {
          const bool upper = f[i] == 'A';
          out += p.Hour < 12 ? (upper ? "A" : "a") : (upper ? "P" : "p");
          i += 3;
        } else if (StartsWithText(f, i, "ampm")) {
          out += p.Hour < 12 ? FS.TimeAMString : FS.TimePMString;
          i += 4;
        } else {
          out += c;
          ++i;
        }
        lastLetter = 'A';
        continue;
      case '/': out.append(count, FS.DateSeparator); break;
      case ':': out.append(count, FS.TimeSeparator); break;
      default: out.append(f.substr(i, count)); break;
    }
    if (u >= 'A' && u <= 'Z') lastLetter = u;
    i += count;
  }
}

// ---- reading --------------------------------------------------------------

struct Scanner {
  std::string_view S;
  size_t I = 0;
  bool AtEnd() const { return I >= S.size(); }
  bool Char(char c) {
    if (I < S.size() && S[I] == c) {
      ++I;
      return true;
    }
    return false;
  }
  // Up to maxDigits decimal digits; false when there is none.
  bool Number(int& v, int& digits, int maxDigits = 4) {
    v = 0;
    digits = 0;
    while (I < S.size() && S[I] >= '0' && S[I] <= '9' && digits < maxDigits) {
      v = v * 10 + (S[I] - '0');
      ++digits;
      ++I;
    }
    return digits > 0 && !(I < S.size() && S[I] >= '0' && S[I] <= '9');
  }
  void Blanks() {
    while (I < S.size() && S[I] == ' ') ++I;
  }
};

// Puts a two-digit year in the hundred years that start at the current year less the window. With
// 2024 and a window of 50 the pivot is 1974: 80 gives 1980, while 30 gives 1930, below the pivot,
// and becomes 2030. A window of 0 keeps the current century.
int ExpandYear(int twoDigits) {
  const int window = FS.TwoDigitYearCenturyWindow;
  const int pivot = YearOf(Now()) - window;
  int year = twoDigits + pivot / 100 * 100;
  if (window > 0 && year < pivot) year += 100;
  return year;
}

// d/m[/y] at the scanner's position.
bool ScanDate(Scanner& sc, TDateTime& out) {
  int day = 0, month = 0, year = 0, digits = 0;
  if (!sc.Number(day, digits, 2) || !sc.Char(FS.DateSeparator) || !sc.Number(month, digits, 2)) return false;
  if (sc.Char(FS.DateSeparator)) {
    if (!sc.Number(year, digits, 4)) return false;
    // The number of digits decides, not the value: "05" is expanded, "0005" is year 5.
    if (digits <= 2) year = ExpandYear(year);
  } else {
    year = YearOf(Now());
  }
  return TryEncodeDate(year, month, day, out);
}

// h:n[:s[.z]] at the scanner's position.
bool ScanTime(Scanner& sc, TDateTime& out) {
  int h = 0, n = 0, s = 0, z = 0, digits = 0;
  if (!sc.Number(h, digits, 2) || !sc.Char(FS.TimeSeparator) || !sc.Number(n, digits, 2)) return false;
  if (sc.Char(FS.TimeSeparator)) {
    if (!sc.Number(s, digits, 2)) return false;
    // The part after the dot is a whole number of milliseconds, so ".250" is 250; a dot without
    // digits fails.
    if (sc.Char('.') && !sc.Number(z, digits, 3)) return false;
  }
  return TryEncodeTime(h, n, s, z, out);
}

[[noreturn]] void BadDate(std::string_view s, bool withTime) {
  throw EConversaoTexto(std::string(s), withTime ? TTipoConversao::DataHora : TTipoConversao::Data);
}

}  // namespace

std::string FormatDateTime(std::string_view pattern, TDateTime d) {
  std::string out;
  AppendFormat(out, pattern.empty() ? std::string_view("c") : pattern, PartsOf(d), d, 0);
  return out;
}

std::string DateToStr(TDateTime d) { return FormatDateTime(FS.ShortDateFormat, d); }
std::string TimeToStr(TDateTime d) { return FormatDateTime(FS.LongTimeFormat, d); }
std::string DateTimeToStr(TDateTime d) { return FormatDateTime("c", d); }

// Leading blanks are skipped, but anything after the date, even a blank, makes it fail. d is
// written only on success.
bool TryStrToDate(std::string_view s, TDateTime& d) {
  Scanner sc{s};
  sc.Blanks();
  TDateTime v;
  if (!ScanDate(sc, v) || !sc.AtEnd()) return false;
  d = v;
  return true;
}

TDateTime StrToDate(std::string_view s) {
  TDateTime d;
  if (!TryStrToDate(s, d)) BadDate(s, false);
  return d;
}

TDateTime StrToDateDef(std::string_view s, TDateTime def) {
  TDateTime d;
  return TryStrToDate(s, d) ? d : def;
}

bool TryStrToDateTime(std::string_view s, TDateTime& d) {
  Scanner sc{s};
  sc.Blanks();
  TDateTime date, time;
  const size_t start = sc.I;
  if (ScanDate(sc, date)) {
    if (sc.AtEnd()) {
      d = date;
      return true;
    }
    const size_t beforeBlanks = sc.I;
    sc.Blanks();
    // At least one blank must part the date from the time.
    if (sc.I == beforeBlanks || !ScanTime(sc, time) || !sc.AtEnd()) return false;
    d = TDateTime(date.Val + time.Val);
    return true;
  }
  // ScanDate has already used up the "10" of "10:30" before failing, so the time is read again
  // from the start. A time alone keeps day 0, 30/12/1899.
  sc.I = start;
  if (!ScanTime(sc, time) || !sc.AtEnd()) return false;
  d = time;
  return true;
}

TDateTime StrToDateTime(std::string_view s) {
  TDateTime d;
  if (!TryStrToDateTime(s, d)) BadDate(s, true);
  return d;
}

TDateTime StrToDateTimeDef(std::string_view s, TDateTime def) {
  TDateTime d;
  return TryStrToDateTime(s, d) ? d : def;
}

}  // namespace rtl
