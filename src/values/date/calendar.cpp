/*
 * Converts between dates and day numbers on a calendar that changes from Julian to Gregorian in
 * October 1582. The conversions pass through ordinals, which count days as if none had been
 * skipped; DayNumber takes the ten skipped days off after the change and DayNumberToDate puts them
 * back. Validity is checked, or the month brought into 1..12, before Ordinal runs, because
 * MonthLength indexes a table by month.
 */
#include "values/date/calendar.h"

namespace vell {
namespace {

constexpr int64_t kMonthsPerYear = 12;
constexpr int64_t kFebruary = 2;
constexpr int64_t kMonthLengths[kMonthsPerYear] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr int64_t kReformYear = 1582;
// The ordinal of 1582-10-04: 577460 days before that year, plus 277.
constexpr int64_t kLastJulianDay = 577737;
constexpr int64_t kSkippedDays = 10;
// The century years before the reform that the Gregorian rule would not have made leap years.
constexpr int64_t kJulianOnlyLeapDays = 12;
constexpr int64_t kDaysPer400Years = 146097;

// Rounds toward minus infinity; the divisor is positive.
int64_t FloorDivide(int64_t dividend, int64_t divisor) {
  return dividend / divisor - (dividend % divisor < 0 ? 1 : 0);
}

int64_t MonthLength(int64_t year, int64_t month) {
  return kMonthLengths[month - 1] + (month == kFebruary && IsLeapYear(year) ? 1 : 0);
}

// An ordinal is a day number on a calendar that skips no days in 1582. Unlike day numbers, ordinals
// also run through the years below 1.
int64_t OrdinalBeforeYear(int64_t year) {
  const int64_t years = year - 1;
  const int64_t julian = 365 * years + FloorDivide(years, 4);
  // The two branches meet at the reform: for 1583, years is 1582 and -15 + 3 + 12 adds 0. For 1701
  // the sum is -17 + 4 + 12 = -1, as 1700 had no leap day.
  return years < kReformYear ? julian : julian - years / 100 + years / 400 + kJulianOnlyLeapDays;
}

int64_t Ordinal(const DateRecord& date) {
  int64_t ordinal = OrdinalBeforeYear(date.year) + date.day;
  for (int64_t month = 1; month < date.month; ++month) ordinal += MonthLength(date.year, month);
  return ordinal;
}

int64_t YearOfOrdinal(int64_t ordinal) {
  constexpr int64_t kDaysPer400JulianYears = 146100;
  // A first guess from the mean year length, which the loops then correct until this year starts
  // before the ordinal and the next one does not. Ordinal 366 guesses year 1, and since 365 days
  // precede year 2, the second loop moves on to 2.
  int64_t year = ordinal * 400 / (ordinal < 0 ? kDaysPer400JulianYears : kDaysPer400Years);
  while (OrdinalBeforeYear(year) >= ordinal) --year;
  while (OrdinalBeforeYear(year + 1) < ordinal) ++year;
  return year;
}

void SetDateFromOrdinal(DateRecord& date, int64_t ordinal) {
  date.year = YearOfOrdinal(ordinal);
  date.day = ordinal - OrdinalBeforeYear(date.year);
  for (date.month = 1; date.day > MonthLength(date.year, date.month); ++date.month) {
    date.day -= MonthLength(date.year, date.month);
  }
}

// A year below 1 has no day number, yet it has a Julian day count of its own, below 1; without it
// every such date would count as one and the same day.
int64_t DayCount(const DateRecord& date) {
  if (date.year >= 1) return DayNumber(date);
  const bool isValid = date.month >= 1 && date.month <= kMonthsPerYear && date.day >= 1 &&
                       date.day <= MonthLength(date.year, date.month);
  return isValid ? Ordinal(date) : -1;
}

double SecondsFromDayZero(const DateRecord& date) {
  // Each field is converted before it is multiplied, so that a huge one cannot overflow an
  // integer.
  return static_cast<double>(DayCount(date)) * kSecondsPerDay +
         static_cast<double>(date.hour) * kSecondsPerHour +
         static_cast<double>(date.minute) * kSecondsPerMinute + static_cast<double>(date.second);
}

}  // namespace

bool IsLeapYear(int64_t year) {
  if (year % 4 != 0) return false;
  return year < kReformYear || year % 100 != 0 || year % 400 == 0;
}

bool IsValidDate(const DateRecord& date) {
  if (date.year < 1 || date.month < 1 || date.month > kMonthsPerYear) return false;
  return date.day >= 1 && date.day <= MonthLength(date.year, date.month);
}

DateRecord NormaliseDate(DateRecord date) {
  if (IsValidDate(date)) return date;
  // Month 0 gives -1 whole years and becomes month 12 of the year before; month 14 becomes month 2
  // of the next. A day out of range needs no such step, since Ordinal just adds it.
  const int64_t wholeYears = FloorDivide(date.month - 1, kMonthsPerYear);
  date.year += wholeYears;
  date.month -= wholeYears * kMonthsPerYear;
  SetDateFromOrdinal(date, Ordinal(date));
  return date;
}

int64_t DayNumber(const DateRecord& date) {
  if (!IsValidDate(date)) return -1;
  const int64_t ordinal = Ordinal(date);
  return ordinal > kLastJulianDay ? ordinal - kSkippedDays : ordinal;
}

DateRecord DayNumberToDate(int64_t dayNumber) {
  DateRecord date;
  SetDateFromOrdinal(date, dayNumber > kLastJulianDay ? dayNumber + kSkippedDays : dayNumber);
  return date;
}

int64_t DayOfWeek(const DateRecord& date) {
  constexpr int64_t kWeekdayOfDayZero = 5;
  const int64_t dayNumber = DayNumber(date);
  // Day 1 gives (1 + 5) % 7 = 6, a Saturday.
  return dayNumber < 0 ? -1 : (dayNumber + kWeekdayOfDayZero) % 7;
}

int64_t DayOfYear(const DateRecord& date) {
  const DateRecord newYear{.year = date.year};
  // Counted in day numbers, so 1582-10-15 is day 278, right after 277 for October 4.
  return IsValidDate(newYear) ? DayNumber(date) - DayNumber(newYear) + 1 : -1;
}

double SecondsBetween(const DateRecord& a, const DateRecord& b) {
  return SecondsFromDayZero(a) - SecondsFromDayZero(b);
}

DateRecord DateAfter(const DateRecord& origin, int64_t seconds) {
  // Rounding down keeps secondOfDay in 0..86399: -1 second gives -1 days and 23:59:59.
  const int64_t days = FloorDivide(seconds, kSecondsPerDay);
  const int64_t secondOfDay = seconds - days * kSecondsPerDay;
  DateRecord date = DayNumberToDate(DayNumber(origin) + days);
  date.hour = secondOfDay / kSecondsPerHour;
  date.minute = secondOfDay % kSecondsPerHour / kSecondsPerMinute;
  date.second = secondOfDay % kSecondsPerMinute;
  return date;
}

}  // namespace vell
