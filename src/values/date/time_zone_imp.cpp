/*
 * Makes zone values from ICU's default zone, a name or a fixed offset. The first two go through
 * ZoneAtPresent, which asks a new ZonedCalendar for the offset in force now; FromGMTOffset derives
 * the name from the offset.
 */
#include "values/date/time_zone_imp.h"

#include <cstdlib>

#include "values/date/zoned_calendar.h"

namespace vell {
namespace {

constexpr int32_t kMaxNameLength = 1024;

TimeZoneImp ZoneAtPresent(const char16_t* name, int32_t length) {
  TextHandle text = CreateTextFromUTF16({name, static_cast<size_t>(length)});
  return {text, ZonedCalendar(text).SecondsFromGMT()};
}

}  // namespace

TimeZoneImp TimeZoneImp::Current() {
  char16_t name[kMaxNameLength];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = ucal_getDefaultTimeZone(name, kMaxNameLength, &status);
  return U_SUCCESS(status) && length > 0 ? ZoneAtPresent(name, length) : FromGMTOffset(0);
}

std::optional<TimeZoneImp> TimeZoneImp::FromName(const TextHandle& name) {
  char16_t canonical[kMaxNameLength];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = ucal_getCanonicalTimeZoneID(name.UTF16Buffer(), name.UnitCount(),
                                                     canonical, kMaxNameLength, nullptr, &status);
  if (U_FAILURE(status)) return std::nullopt;
  return ZoneAtPresent(canonical, length);
}

TimeZoneImp TimeZoneImp::FromGMTOffset(int32_t seconds) {
  // -19800 seconds are 330 minutes, hence "GMT-0530". The sign must come from the seconds, as abs
  // drops it here. Odd seconds are missing from the name but kept in the offset.
  const int32_t minutes = std::abs(seconds / 60);
  return {FormatText("GMT%c%02d%02d", seconds < 0 ? '-' : '+', minutes / 60 % 100, minutes % 60),
          seconds};
}

}  // namespace vell
