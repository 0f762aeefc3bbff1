/*
 * Makes immutable dates by setting a temporary ZonedCalendar and copying what it reports. The
 * factories and Add all end in the private constructor, so moment, components and offset come from
 * one calendar and agree.
 */
#include "values/date/vell_date_imp.h"

#include <cmath>

#include "values/date/zoned_calendar.h"

namespace vell {
namespace {

constexpr double kMillisecondsPerSecond = 1000;

// Seconds that were made from whole milliseconds give those back, although the product may fall
// just short of them.
double ToMilliseconds(double seconds) {
  const double product = seconds * kMillisecondsPerSecond;
  const double whole = std::round(product);
  // 1.005 * 1000 comes out just below 1005, but 1005 / 1000 gives 1.005 again, so 1005 is the
  // answer. For 0.0004 the rounded 0 does not lead back, and the product 0.4 stays.
  return whole / kMillisecondsPerSecond == seconds ? whole : product;
}

}  // namespace

// The offset is the calendar's and not the one in `zone`, which may date from the other side of a
// daylight saving change.
VellDateImp::VellDateImp(const TimeZoneImp& zone, const ZonedCalendar& calendar)
    : mMilliseconds(calendar.Milliseconds()),
      mComponents(calendar.Components()),
      mDayOfWeek(calendar.Get(UCAL_DAY_OF_WEEK)),
      mDayOfYear(calendar.Get(UCAL_DAY_OF_YEAR)),
      mIsDaylightSavingTime(calendar.IsDaylightSavingTime()),
      mTimeZone{zone.name, calendar.SecondsFromGMT()} {}

VellDateImp VellDateImp::Now() { return FromMilliseconds(TimeZoneImp::Current(), ucal_getNow()); }

VellDateImp VellDateImp::FromSeconds(const TimeZoneImp& zone, double secondsFrom1970) {
  return FromMilliseconds(zone, ToMilliseconds(secondsFrom1970));
}

VellDateImp VellDateImp::FromMilliseconds(const TimeZoneImp& zone, double millisecondsFrom1970) {
  ZonedCalendar calendar(zone.name);
  calendar.SetMilliseconds(millisecondsFrom1970);
  return {zone, calendar};
}

VellDateImp VellDateImp::FromComponents(const TimeZoneImp& zone, const DateComponents& components) {
  ZonedCalendar calendar(zone.name);
  calendar.SetComponents(components);
  return {zone, calendar};
}

double VellDateImp::SecondsFrom1970() const { return mMilliseconds / kMillisecondsPerSecond; }

VellDateImp VellDateImp::Add(const DateComponents& amounts) const {
  ZonedCalendar calendar(mTimeZone.name);
  calendar.SetMilliseconds(mMilliseconds);
  calendar.Add(amounts);
  return {mTimeZone, calendar};
}

DateComponents VellDateImp::Difference(const VellDateImp& other) const {
  // The count starts at the other date. From 31 January to 1 March of a common year, both at
  // midnight, it takes one month, to 28 February, and then one day.
  ZonedCalendar calendar(other.mTimeZone.name);
  calendar.SetMilliseconds(other.mMilliseconds);
  return calendar.AdvanceTo(mMilliseconds);
}

}  // namespace vell
