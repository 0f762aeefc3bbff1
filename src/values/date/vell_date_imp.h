#pragma once

#include <cstdint>

#include "values/date/time_zone_imp.h"

namespace vell {

class ZonedCalendar;

// The calendar components of a date, or the amounts of an interval.
struct DateComponents {
  int64_t year = 0;
  int64_t month = 0;
  int64_t day = 0;
  int64_t hour = 0;
  int64_t minute = 0;
  int64_t second = 0;
  int64_t nanosecond = 0;
};

// The value of the newer API's Date: an immutable moment, and how it reads in one time zone. A
// moment beyond ICU's range of some five million years is pinned to the nearer end.
class VellDateImp {
 public:
  // Only what an ErrorOr gives in place of a missing value.
  VellDateImp() = default;

  static VellDateImp Now();
  static VellDateImp FromSeconds(const TimeZoneImp& zone, double secondsFrom1970);
  static VellDateImp FromMilliseconds(const TimeZoneImp& zone, double millisecondsFrom1970);
  // Components out of range roll over, except that a month below 1 is January.
  static VellDateImp FromComponents(const TimeZoneImp& zone, const DateComponents& components);

  double Milliseconds() const { return mMilliseconds; }
  double SecondsFrom1970() const;
  const DateComponents& Components() const { return mComponents; }
  // 1 is Sunday.
  int32_t DayOfWeek() const { return mDayOfWeek; }
  int32_t DayOfYear() const { return mDayOfYear; }
  bool IsDaylightSavingTime() const { return mIsDaylightSavingTime; }
  // With the offset in force at this moment.
  const TimeZoneImp& TimeZone() const { return mTimeZone; }

  // Adds the amounts from the largest unit down. Years, months and days keep the time on the clock;
  // the smaller units are elapsed time.
  VellDateImp Add(const DateComponents& amounts) const;

  // The calendar distance from `other`, counted in its zone: positive when this date is later.
  DateComponents Difference(const VellDateImp& other) const;

 private:
  VellDateImp(const TimeZoneImp& zone, const ZonedCalendar& calendar);

  double mMilliseconds = 0;
  DateComponents mComponents;
  int32_t mDayOfWeek = 0;
  int32_t mDayOfYear = 0;
  bool mIsDaylightSavingTime = false;
  TimeZoneImp mTimeZone;
};

}  // namespace vell
