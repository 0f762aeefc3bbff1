#include "values/date/time_sprintf.h"

#include <clocale>
#include <cstdlib>

#include "values/date/date_names.h"

namespace vell {
namespace {

constexpr int64_t kNoon = 12;

std::string TwoDigits(int64_t value) {
  return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value);
}

std::string YearDigits(int64_t year, int64_t digits) {
  return (year < 0 ? "-" : "") + TwoDigits(std::abs(digits));
}

int64_t ClockHour(int64_t hour) {
  if (hour == 0) return kNoon;
  return hour > kNoon ? hour - kNoon : hour;
}

// Week 1 starts on the first Sunday; the days before it are week 0.
int64_t SundayWeek(const DateRecord& date) {
  const int64_t newYearsWeekday = DayOfWeek({.year = date.year});
  const int64_t day = DayOfYear(date) + (newYearsWeekday == 0 ? 0 : newYearsWeekday - 7);
  return day < 1 ? 0 : 1 + (day - 1) / 7;
}

std::string TimeLocaleName() {
  const char* name = std::setlocale(LC_TIME, nullptr);
  return name ? name : "C";
}

std::string Convert(char conversion, const DateRecord& date) {
  switch (conversion) {
    case '%': return "%";
    case 'A': return std::string(LocaleDayName(DayOfWeek(date), NameLength::kFull));
    case 'a': return std::string(LocaleDayName(DayOfWeek(date), NameLength::kAbbreviated));
    case 'B': return std::string(LocaleMonthName(date.month, NameLength::kFull));
    case 'b': return std::string(LocaleMonthName(date.month, NameLength::kAbbreviated));
    case 'd': return TwoDigits(date.day);
    case 'H': return TwoDigits(date.hour);
    case 'M': return TwoDigits(date.minute);
    case 'S': return TwoDigits(date.second);
    case 'm': return TwoDigits(date.month);
    case 'I': return TwoDigits(ClockHour(date.hour));
    case 'p': return date.hour >= kNoon ? "PM" : "AM";
    case 'Y': return YearDigits(date.year, date.year);
    case 'y': return YearDigits(date.year, date.year % 100);
    case 'j': return std::to_string(DayOfYear(date));
    case 'w': return std::to_string(DayOfWeek(date));
    case 'U': return std::to_string(SundayWeek(date));
    case 'W': return std::to_string(SundayWeek(date) - (DayOfWeek(date) == 0 ? 1 : 0));
    case 'X': return TimeSprintf("%H:%M:%S", date);
    case 'x': return TimeSprintf("%a, %b %d, %Y", date);
    case 'c': return TimeSprintf("%b %d %H:%M:%S %Y", date);
    case 'Z': return TimeLocaleName();
    default: return "Error in TimeSprintf() ";
  }
}

}  // namespace

std::string TimeSprintf(std::string_view format, const DateRecord& date) {
  std::string text;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      text += format[i];
      continue;
    }
    ++i;
    text += Convert(i < format.size() ? format[i] : '\0', date);
  }
  return text;
}

}  // namespace vell
