#pragma once

#include <cstdint>

// The classic Date's calendar: Julian up to 1582-10-04 and Gregorian from the next day, 1582-10-15.
namespace vell {

// A date and a time of day. The fields may hold anything; see IsValidDate and NormaliseDate.
struct DateRecord {
  int64_t year = 1;
  int64_t month = 1;  // 1 is January
  int64_t day = 1;
  int64_t hour = 0;
  int64_t minute = 0;
  int64_t second = 0;

  bool operator==(const DateRecord&) const = default;
};

constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kSecondsPerHour = 60 * kSecondsPerMinute;
constexpr int64_t kSecondsPerDay = 24 * kSecondsPerHour;
constexpr double kSecondsFrom1904To1970 = 2082844800;

bool IsLeapYear(int64_t year);

// The year is 1 or later and has that month and day. The ten skipped days of 1582 are valid.
bool IsValidDate(const DateRecord& date);

// Rolls a month or day that is out of range into the fields above it, as if October 1582 had all
// its days. The time of day never rolls.
DateRecord NormaliseDate(DateRecord date);

// Counts from 1 on 0001-01-01; -1 for an invalid date.
int64_t DayNumber(const DateRecord& date);

// Midnight of that day. A number below 1 gives a year below 1.
DateRecord DayNumberToDate(int64_t dayNumber);

// 0 is Sunday; -1 for an invalid date.
int64_t DayOfWeek(const DateRecord& date);

// 1 is January 1; negative for an invalid date.
int64_t DayOfYear(const DateRecord& date);

// The seconds from `b` to `a`. A date in a year below 1 counts on the Julian calendar; any other
// invalid date counts as day -1.
double SecondsBetween(const DateRecord& a, const DateRecord& b);

// The date that lies `seconds` after midnight of `origin`.
DateRecord DateAfter(const DateRecord& origin, int64_t seconds);

}  // namespace vell
