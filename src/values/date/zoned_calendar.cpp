#include "values/date/zoned_calendar.h"

#include <algorithm>
#include <cmath>

#include "base/saturate.h"

namespace vell {
namespace {

constexpr int64_t kNanosecondsPerMillisecond = 1'000'000;
constexpr double kEpochYear = 1970;

// In milliseconds.
constexpr double kSecond = U_MILLIS_PER_SECOND;
constexpr double kMinute = U_MILLIS_PER_MINUTE;
constexpr double kHour = U_MILLIS_PER_HOUR;
constexpr double kDay = U_MILLIS_PER_DAY;
constexpr double kAverageYear = 365.2425 * kDay;
constexpr double kAverageMonth = kAverageYear / 12;

// Just inside ICU's own range, beyond which its day numbers overflow.
constexpr double kFarthestMoment = 1.8e17;

// ICU finds a difference by doubling a trial count until it passes the target. Over a distance
// below this, the trials stay inside its range from any moment inside kFarthestMoment; beyond
// that range its arithmetic wraps around without an error, and the count it finds is wrong.
constexpr double kLongestSafeSearch = 1e15;
constexpr double kLongestYear = 366 * kDay;
constexpr double kCommonYear = 365 * kDay;

}  // namespace

ZonedCalendar::ZonedCalendar(const TextHandle& zoneName) {
  UErrorCode status = U_ZERO_ERROR;
  mCalendar.reset(
      ucal_open(zoneName.UTF16Buffer(), zoneName.UnitCount(), "en_US", UCAL_GREGORIAN, &status));
}

double ZonedCalendar::Milliseconds() const {
  UErrorCode status = U_ZERO_ERROR;
  return ucal_getMillis(mCalendar.get(), &status);
}

void ZonedCalendar::SetMilliseconds(double milliseconds) {
  if (std::isnan(milliseconds)) milliseconds = 0;
  UErrorCode status = U_ZERO_ERROR;
  ucal_setMillis(mCalendar.get(), std::clamp(milliseconds, -kFarthestMoment, kFarthestMoment),
                 &status);
}

DateComponents ZonedCalendar::Components() const {
  return {Get(UCAL_YEAR),
          Get(UCAL_MONTH) + 1,
          Get(UCAL_DATE),
          Get(UCAL_HOUR_OF_DAY),
          Get(UCAL_MINUTE),
          Get(UCAL_SECOND),
          Get(UCAL_MILLISECOND) * kNanosecondsPerMillisecond};
}

void ZonedCalendar::SetComponents(const DateComponents& components) {
  const int64_t monthsAfterJanuary = std::max<int64_t>(components.month, 1) - 1;
  const double estimate = (static_cast<double>(components.year) - kEpochYear) * kAverageYear +
                          static_cast<double>(monthsAfterJanuary) * kAverageMonth +
                          static_cast<double>(components.day) * kDay;
  if (std::abs(estimate) > kFarthestMoment) return SetMilliseconds(estimate);

  UErrorCode status = U_ZERO_ERROR;
  ucal_setDateTime(mCalendar.get(), Saturate<int32_t>(components.year),
                   Saturate<int32_t>(monthsAfterJanuary), Saturate<int32_t>(components.day),
                   Saturate<int32_t>(components.hour), Saturate<int32_t>(components.minute),
                   Saturate<int32_t>(components.second), &status);
  const int64_t millisecond = components.nanosecond / kNanosecondsPerMillisecond;
  ucal_set(mCalendar.get(), UCAL_MILLISECOND, Saturate<int32_t>(millisecond));

  // ICU takes 32 bits of each. Adding the rest goes through the moment, so that every field then
  // agrees with it, also in a daylight-saving gap.
  auto rest = [](int64_t component) { return component - Saturate<int32_t>(component); };
  Add({.year = rest(components.year),
       .day = rest(components.day),
       .hour = rest(components.hour),
       .minute = rest(components.minute),
       .second = rest(components.second),
       .nanosecond = rest(millisecond) * kNanosecondsPerMillisecond});
}

int32_t ZonedCalendar::Get(UCalendarDateFields field) const {
  UErrorCode status = U_ZERO_ERROR;
  return ucal_get(mCalendar.get(), field, &status);
}

int32_t ZonedCalendar::SecondsFromGMT() const {
  return (Get(UCAL_ZONE_OFFSET) + Get(UCAL_DST_OFFSET)) / U_MILLIS_PER_SECOND;
}

void ZonedCalendar::Add(const DateComponents& amounts) {
  AddCalendarUnits(UCAL_YEAR, amounts.year, kAverageYear);
  AddCalendarUnits(UCAL_MONTH, amounts.month, kAverageMonth);
  AddCalendarUnits(UCAL_DATE, amounts.day, kDay);
  SetMilliseconds(Milliseconds() + static_cast<double>(amounts.hour) * kHour +
                  static_cast<double>(amounts.minute) * kMinute +
                  static_cast<double>(amounts.second) * kSecond +
                  static_cast<double>(amounts.nanosecond / kNanosecondsPerMillisecond));
}

void ZonedCalendar::AddCalendarUnits(UCalendarDateFields field, int64_t amount,
                                     double averageMilliseconds) {
  const double estimate = Milliseconds() + static_cast<double>(amount) * averageMilliseconds;
  if (std::abs(estimate) > kFarthestMoment) return SetMilliseconds(estimate);
  while (amount != 0) {
    const auto step = Saturate<int32_t>(amount);
    UErrorCode status = U_ZERO_ERROR;
    ucal_add(mCalendar.get(), field, step, &status);
    amount -= step;
  }
}

int64_t ZonedCalendar::AdvanceYearsTo(double targetMilliseconds) {
  const double start = Milliseconds();
  const double distance = targetMilliseconds - start;
  if (std::abs(distance) <= kLongestSafeSearch) {
    UErrorCode status = U_ZERO_ERROR;
    return ucal_getFieldDifference(mCalendar.get(), targetMilliseconds, UCAL_YEAR, &status);
  }
  // The count that ICU would find, the most whole years from the start that do not pass the
  // target, lies between these two, and so do all the trials. Over so many years the leap days
  // outweigh the ten that 1582 skips, so the second always passes it.
  const double direction = distance > 0 ? 1 : -1;
  const auto passes = [&](int32_t years) {
    SetMilliseconds(start);
    UErrorCode status = U_ZERO_ERROR;
    ucal_add(mCalendar.get(), UCAL_YEAR, years, &status);
    return (Milliseconds() - targetMilliseconds) * direction > 0;
  };
  auto reached = static_cast<int32_t>(std::trunc(distance / kLongestYear));
  auto passed = static_cast<int32_t>(std::trunc(distance / kCommonYear) + direction);
  while (std::abs(passed - reached) > 1) {
    const int32_t middle = reached + (passed - reached) / 2;
    if (passes(middle)) {
      passed = middle;
    } else {
      reached = middle;
    }
  }
  passes(reached);
  return reached;
}

DateComponents ZonedCalendar::AdvanceTo(double targetMilliseconds) {
  auto advance = [&](UCalendarDateFields field) -> int64_t {
    UErrorCode status = U_ZERO_ERROR;
    return ucal_getFieldDifference(mCalendar.get(), targetMilliseconds, field, &status);
  };
  // A braced list is evaluated from left to right.
  return {AdvanceYearsTo(targetMilliseconds),
          advance(UCAL_MONTH),
          advance(UCAL_DATE),
          advance(UCAL_HOUR),
          advance(UCAL_MINUTE),
          advance(UCAL_SECOND),
          advance(UCAL_MILLISECOND) * kNanosecondsPerMillisecond};
}

}  // namespace vell
