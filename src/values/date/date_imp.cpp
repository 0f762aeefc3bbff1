#include "values/date/date_imp.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>

#include "base/check.h"
#include "base/saturate.h"
#include "values/date/date_names.h"
#include "values/date/time_sprintf.h"

namespace vell {
namespace {

constexpr DateRecord kEpoch{.year = 1904};
constexpr int64_t kTmYearBase = 1900;

// Beyond every 32-bit year, yet small enough for the calendar's arithmetic.
constexpr double kMaxTotalSeconds = 1e17;

// What Parse accepts, in strptime's notation; a year follows each.
constexpr const char* kDayPatterns[] = {"%m/%d/", "%m-%d-",  "%m.%d.", "%d%b",        "%d %b ",
                                        "%d.%b.", "%b %d, ", "%b %d ", "%a, %b %d, ", "%a %b %d "};

// Four adjacent digits are a full year; anything else is read as a year of 1969 to 2068.
std::optional<int64_t> ParseYear(const char* text) {
  text += std::strspn(text, " \t\n\v\f\r");
  const bool hasCentury = std::strspn(text, "0123456789") >= 4;
  std::tm parsed{};
  if (!strptime(text, hasCentury ? "%C%y" : "%y", &parsed)) return std::nullopt;
  return parsed.tm_year + kTmYearBase;
}

const char* FormatOf(DateStringKind kind) {
  switch (kind) {
    case DateStringKind::kShortDate: return LocaleDateSeparator() == '.' ? "%d.%m.%Y" : "%m/%d/%Y";
    case DateStringKind::kLongDate: return "%A, %B %d, %Y";
    case DateStringKind::kAbbreviatedDate: return "%a, %b %d, %Y";
    case DateStringKind::kShortTime: return "%I:%M %p";
    case DateStringKind::kLongTime: return "%I:%M:%S %p";
  }
  return "";
}

int64_t WeekOfYear(const DateRecord& date) {
  return (DayOfYear(date) + DayOfWeek({.year = date.year}) - 1) / 7 + 1;
}

}  // namespace

DateImp::DateImp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  mFields = {local.tm_year + kTmYearBase,
             local.tm_mon + 1,
             local.tm_mday,
             local.tm_hour,
             local.tm_min,
             local.tm_sec};
  mGMTOffset = static_cast<double>(local.tm_gmtoff) / kSecondsPerHour;
}

const DateRecord& DateImp::Fields() {
  mFields = NormaliseDate(mFields);
  return mFields;
}

int64_t DateImp::GetField(DateField field) {
  const DateRecord& date = Fields();
  switch (field) {
    case DateField::kYear: return date.year;
    case DateField::kMonth: return date.month;
    case DateField::kDay: return date.day;
    case DateField::kHour: return date.hour;
    case DateField::kMinute: return date.minute;
    case DateField::kSecond: return date.second;
    case DateField::kDayOfWeek: return DayOfWeek(date) + 1;
    case DateField::kDayOfYear: return DayOfYear(date);
    case DateField::kWeekOfYear: return WeekOfYear(date);
  }
  VELL_FAIL("0");
  return 0;
}

void DateImp::SetField(DateField field, int32_t value) {
  switch (field) {
    case DateField::kYear: mFields.year = value; break;
    case DateField::kMonth: mFields.month = value; break;
    case DateField::kDay: mFields.day = value; break;
    case DateField::kHour: mFields.hour = value; break;
    case DateField::kMinute: mFields.minute = value; break;
    case DateField::kSecond: mFields.second = value; break;
    case DateField::kDayOfWeek:
    case DateField::kDayOfYear: break;
    default: VELL_FAIL("0");
  }
}

std::string DateImp::DateString(DateStringKind kind) {
  return TimeSprintf(FormatOf(kind), Fields());
}

double DateImp::TotalSeconds() { return SecondsBetween(Fields(), kEpoch); }

bool DateImp::SetTotalSeconds(double seconds) {
  if (std::isnan(seconds) || std::abs(seconds) > kMaxTotalSeconds) return false;
  const DateRecord date = DateAfter(kEpoch, Saturate<int64_t>(seconds));
  if (!std::in_range<int32_t>(date.year)) return false;
  mFields = date;
  return true;
}

void DateImp::SetGMTOffset(double hours) {
  if (SetTotalSeconds(TotalSeconds() + (hours - mGMTOffset) * kSecondsPerHour)) mGMTOffset = hours;
}

bool DateImp::Parse(const char* text) {
  for (const char* pattern : kDayPatterns) {
    std::tm parsed{};
    const char* rest = strptime(text, pattern, &parsed);
    const std::optional<int64_t> year = rest ? ParseYear(rest) : std::nullopt;
    if (!year) continue;
    mFields = {.year = *year, .month = parsed.tm_mon + 1, .day = parsed.tm_mday};
    return true;
  }
  return false;
}

}  // namespace vell
