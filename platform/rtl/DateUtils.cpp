/*
 * Converts between TDateTime values and calendar fields, does day, month and year arithmetic on
 * them, and supplies the current moment. Decoding splits a moment in SplitMoment, rounded to the
 * millisecond, and turns the day into a date in CivilFromDays; encoding checks the ranges, uses
 * DaysFromCivil and joins day and time in WithTime. Both directions must keep the same rule for
 * negative days, where the time is taken off. The current moment comes from a replaceable clock
 * shared by the process under a mutex, or from the local system time when none is set.
 */
#include "rtl/DateUtils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <utility>

#include "rtl/ConversaoTexto.h"
#include "rtl/Exception.h"

namespace rtl {

namespace {

constexpr double kMSecsPerDay = 86400000.0;
constexpr int64_t kEpochShift = 25569;  // 30/12/1899 is 25569 days before 01/01/1970

// Days since 01/01/1970 of a civil date, and back (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day comes last and January and February belong to
  // the year before. 01/01/1970 gives y 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 +
  // 135080 - 719468 is 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  // Integer division truncates towards zero, so a negative z is moved down first to get the floor.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. The last term matters on the final day of an
  // era: doe 146096 gives 145999 / 365 = 399, where 146000 would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March, so 10 is January, which falls in the next civil year.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

// A moment split the way the runtime splits it: whole days counted towards
// zero, the time of day as a positive number of milliseconds (rounded to the
// millisecond, so 23:59:59.9999 is the next day).
struct Split {
  int64_t Day;
  int64_t MSec;
};

// Rounding comes before the split so that it can carry into the day. -1.25 gives day -1 and
// 21600000 ms: 29/12/1899 at 06:00.
Split SplitMoment(TDateTime d) {
  const auto total = static_cast<int64_t>(std::llround(std::fabs(d.Val) * kMSecsPerDay));
  const auto perDay = static_cast<int64_t>(kMSecsPerDay);
  return {d.Val < 0 ? -(total / perDay) : total / perDay, total % perDay};
}

// A day plus a time of day; before 30/12/1899 the day counts down while the
// time still counts up, so the time is taken off.
TDateTime WithTime(TDateTime day, TDateTime time) {
  return TDateTime(day.Val < 0 ? day.Val - time.Val : day.Val + time.Val);
}

std::mutex gClockMutex;
TClock gClock;

TDateTime SystemNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  // A leap second can show as tm_sec 60, which EncodeTime would reject with an exception, so it is
  // held at 59.
  return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        std::min(local.tm_sec, 59), ms);
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInAMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date) {
  // The month is checked before DaysInAMonth sets the limit for the day. On failure date is left
  // as it was.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
    return false;
  date = TDateTime(static_cast<double>(
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochShift));
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime d;
  if (!TryEncodeDate(year, month, day, d))
    throw EConversaoTexto(std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year),
                          TTipoConversao::Data);
  return d;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time) {
  if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999) return false;
  // 06:00 gives 21600000 / 86400000 = 0.25; the result stays below 1.
  time = TDateTime(((hour * 3600.0 + min * 60.0 + sec) * 1000.0 + msec) / kMSecsPerDay);
  return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
  TDateTime t;
  if (!TryEncodeTime(hour, min, sec, msec, t))
    throw EConversaoTexto(std::to_string(hour) + ":" + std::to_string(min) + ":" + std::to_string(sec),
                          TTipoConversao::Hora);
  return t;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec) {
  return WithTime(EncodeDate(year, month, day), EncodeTime(hour, min, sec, msec));
}

void DecodeDate(TDateTime d, int& year, int& month, int& day) {
  CivilFromDays(SplitMoment(d).Day - kEpochShift, year, month, day);
}

void DecodeDate(TDateTime d, Word& year, Word& month, Word& day) {
  int y = 0, m = 0, dd = 0;
  DecodeDate(d, y, m, dd);
  year = static_cast<Word>(y);
  month = static_cast<Word>(m);
  day = static_cast<Word>(dd);
}

void DecodeTime(TDateTime d, int& hour, int& min, int& sec, int& msec) {
  const int64_t ms = SplitMoment(d).MSec;
  hour = static_cast<int>(ms / 3600000);
  min = static_cast<int>(ms / 60000 % 60);
  sec = static_cast<int>(ms / 1000 % 60);
  msec = static_cast<int>(ms % 1000);
}

void DecodeTime(TDateTime d, Word& hour, Word& min, Word& sec, Word& msec) {
  int h = 0, n = 0, s = 0, z = 0;
  DecodeTime(d, h, n, s, z);
  hour = static_cast<Word>(h);
  min = static_cast<Word>(n);
  sec = static_cast<Word>(s);
  msec = static_cast<Word>(z);
}

int YearOf(TDateTime d) {
  int y = 0, m = 0, dd = 0;
  DecodeDate(d, y, m, dd);
  return y;
}

int MonthOf(TDateTime d) {
  int y = 0, m = 0, dd = 0;
  DecodeDate(d, y, m, dd);
  return m;
}

int DayOf(TDateTime d) {
  int y = 0, m = 0, dd = 0;
  DecodeDate(d, y, m, dd);
  return dd;
}

int DaysInMonth(TDateTime d) {
  int y = 0, m = 0, dd = 0;
  DecodeDate(d, y, m, dd);
  return DaysInAMonth(y, m);
}

int DayOfWeek(TDateTime d) {
  // 30/12/1899 (day 0) was a Saturday.
  const int64_t day = SplitMoment(d).Day;
  // The + 7 lifts the negative remainder of days before the base: day -1 gives 5 + 1 = 6, a
  // Friday.
  return static_cast<int>(((day - 1) % 7 + 7) % 7) + 1;
}

// Truncating towards zero keeps the same day on both sides of the base: -1.25 gives -1.
TDateTime DateOf(TDateTime d) { return TDateTime(std::trunc(d.Val)); }
TDateTime TimeOf(TDateTime d) { return TDateTime(std::fabs(d.Val - std::trunc(d.Val))); }

TDateTime IncMonth(TDateTime d, int months) {
  int y = 0, m = 0, day = 0;
  DecodeDate(d, y, m, day);
  // Counting months from year 0 makes a carry across years one division: 31/01/2024 plus 1 is
  // 24289, giving year 2024, month 2 and day min(31, 29) = 29. A result outside years 1 to 9999
  // makes EncodeDate raise.
  const int64_t total = static_cast<int64_t>(y) * 12 + (m - 1) + months;
  const int ny = static_cast<int>(total >= 0 ? total / 12 : (total - 11) / 12);
  const int nm = static_cast<int>(total - static_cast<int64_t>(ny) * 12) + 1;
  const TDateTime date = EncodeDate(ny, nm, std::min(day, DaysInAMonth(ny, nm)));
  return WithTime(date, TimeOf(d));
}

// Goes through IncMonth, so 29/02 becomes 28/02 in a common year.
TDateTime IncYear(TDateTime d, int years) { return IncMonth(d, years * 12); }

TDateTime IncDay(TDateTime d, int days) { return TDateTime(d.Val + days); }

TDateTime StartOfTheMonth(TDateTime d) {
  int y = 0, m = 0, day = 0;
  DecodeDate(d, y, m, day);
  return EncodeDate(y, m, 1);
}

TDateTime EndOfTheMonth(TDateTime d) {
  int y = 0, m = 0, day = 0;
  DecodeDate(d, y, m, day);
  return EncodeDateTime(y, m, DaysInAMonth(y, m), 23, 59, 59, 999);
}

TDateTime StartOfTheYear(TDateTime d) { return EncodeDate(YearOf(d), 1, 1); }

TDateTime EndOfTheYear(TDateTime d) { return EncodeDateTime(YearOf(d), 12, 31, 23, 59, 59, 999); }

int DaysBetween(TDateTime a, TDateTime b) {
  // The added half millisecond absorbs rounding in the doubles: 2.999999999 counts as 3 days,
  // while 3 days less a whole millisecond stays 2.
  return static_cast<int>(std::trunc(std::fabs(a.Val - b.Val) + 0.5 / kMSecsPerDay));
}

int YearsBetween(TDateTime a, TDateTime b) {
  return static_cast<int>(std::trunc(std::fabs(a.Val - b.Val) / 365.25 + 0.5 / kMSecsPerDay));
}

TDateTime Now() {
  TClock clock;
  {
    // The clock is copied under the lock and called after its release: the mutex is not recursive,
    // so a clock that itself used Now or SetClock would otherwise deadlock.
    std::lock_guard<std::mutex> lock(gClockMutex);
    clock = gClock;
  }
  return clock ? clock() : SystemNow();
}

TDateTime Date() { return DateOf(Now()); }

void SetClock(TClock clock) {
  std::lock_guard<std::mutex> lock(gClockMutex);
  gClock = std::move(clock);
}

TScopedClock::TScopedClock(TDateTime fixed) {
  std::lock_guard<std::mutex> lock(gClockMutex);
  // Keeps the clock set before, which may be empty, for the destructor to put back. Nested scopes
  // must therefore end in reverse order.
  FPrevious = std::exchange(gClock, [fixed] { return fixed; });
}

TScopedClock::~TScopedClock() { SetClock(std::move(FPrevious)); }

}  // namespace rtl
