#pragma once
// Calendar arithmetic on TDateTime (days since 30/12/1899, the time of day as
// the fraction) and the process clock.
//
// The clock is injectable: tests pin Now()/Date() with TScopedClock so that
// ages, default issue dates and two-digit years do not depend on the day the
// tests run.
#include <cstdint>
#include <functional>

#include "rtl/DateTime.h"

namespace rtl {

using Word = uint16_t;

// Dates out of range (month 13, 30/02, year 0 or above 9999) raise
// EConvertError; the Try forms answer false instead.
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec);
void DecodeDate(TDateTime d, int& year, int& month, int& day);
void DecodeDate(TDateTime d, Word& year, Word& month, Word& day);
void DecodeTime(TDateTime d, int& hour, int& min, int& sec, int& msec);
void DecodeTime(TDateTime d, Word& hour, Word& min, Word& sec, Word& msec);

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
int DaysInMonth(TDateTime d);
int YearOf(TDateTime d);
int MonthOf(TDateTime d);
int DayOf(TDateTime d);
// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime d);

TDateTime DateOf(TDateTime d);  // midnight of the same day
TDateTime TimeOf(TDateTime d);  // the time of day alone
// Same day of the month, months later (or earlier); a day the target month
// lacks becomes its last day (31/01 + 1 month = 28/02 or 29/02). The time of
// day is kept.
TDateTime IncMonth(TDateTime d, int months = 1);
TDateTime IncYear(TDateTime d, int years = 1);
TDateTime IncDay(TDateTime d, int days = 1);
// First day at 00:00:00.000 / last day at 23:59:59.999.
TDateTime StartOfTheMonth(TDateTime d);
TDateTime EndOfTheMonth(TDateTime d);
TDateTime StartOfTheYear(TDateTime d);
TDateTime EndOfTheYear(TDateTime d);
// Whole days between two moments, whatever their order (a day less a
// millisecond is still 0 days).
int DaysBetween(TDateTime a, TDateTime b);
// Whole spans of 365.25 days between two moments, whatever their order (an
// age: born exactly 18 such spans ago is 18).
int YearsBetween(TDateTime a, TDateTime b);

// The clock.
TDateTime Now();
TDateTime Date();  // Now() without the time of day

using TClock = std::function<TDateTime()>;
// Replaces the system clock for the whole process; an empty clock restores it.
void SetClock(TClock clock);

// Pins the clock for a scope (tests): TScopedClock pin(EncodeDate(2024, 5, 31));
class TScopedClock {
 public:
  explicit TScopedClock(TDateTime fixed);
  ~TScopedClock();
  TScopedClock(const TScopedClock&) = delete;
  TScopedClock& operator=(const TScopedClock&) = delete;

 private:
  TClock FPrevious;
};

}  // namespace rtl
