#pragma once

#include <cstdint>
#include <optional>

#include "core/text/text.h"

namespace vell {

// The value of a TimeZone: an ICU zone and its offset at one moment, daylight saving included.
struct TimeZoneImp {
  static TimeZoneImp Current();
  // The zone gets the canonical name and the present offset. Nothing for a name ICU does not know.
  static std::optional<TimeZoneImp> FromName(const TextHandle& name);
  // A fixed zone, named like "GMT-0530".
  static TimeZoneImp FromGMTOffset(int32_t seconds);

  TextHandle name;
  int32_t secondsFromGMT = 0;
};

}  // namespace vell
