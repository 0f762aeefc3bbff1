#pragma once

#include <cstdint>
#include <string_view>

// The user's words for days and months. Each is asked of the "date" program once, when it is first
// needed, and is English when that program is missing or fails.
namespace vell {

enum class NameLength { kFull, kAbbreviated };

// 0 is Sunday. Empty for a day out of range.
std::string_view LocaleDayName(int64_t dayOfWeek, NameLength length);

// 1 is January. Empty for a month out of range.
std::string_view LocaleMonthName(int64_t month, NameLength length);

// '.' or '/'.
char LocaleDateSeparator();

}  // namespace vell
