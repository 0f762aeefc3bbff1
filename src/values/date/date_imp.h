#pragma once

#include <cstdint>
#include <string>

#include "values/date/calendar.h"

namespace vell {

// The selectors of a classic Date's integer properties.
enum class DateField : uint32_t {
  kYear = 0,
  kMonth = 1,
  kDay = 2,
  kHour = 3,
  kMinute = 4,
  kSecond = 5,
  kDayOfWeek = 6,  // 1 is Sunday
  kDayOfYear = 7,
  kWeekOfYear = 8,  // weeks begin on Sunday, and January 1 is in week 1
};

// The selectors of its String properties.
enum class DateStringKind : uint32_t {
  kShortDate = 0,
  kLongDate = 1,
  kAbbreviatedDate = 2,
  kShortTime = 3,
  kLongTime = 4,
};

// The value of a classic Date: local calendar fields and a GMT offset. Months and days that are out
// of range roll over at the next read, so that fields can be set one by one in any order.
class DateImp {
 public:
  // The local date and time now.
  DateImp();

  const DateRecord& Fields();
  int64_t GetField(DateField field);
  // Setting the day of the week or of the year has no effect.
  void SetField(DateField field, int32_t value);

  // In the system's encoding.
  std::string DateString(DateStringKind kind);

  // Seconds from 1904-01-01 00:00 to the fields; the GMT offset plays no part.
  double TotalSeconds();
  // Drops the fraction. False, with nothing changed, unless the year fits 32 bits.
  bool SetTotalSeconds(double seconds);

  // Hours by which the fields are ahead of UTC.
  double GMTOffset() const { return mGMTOffset; }
  // Moves the fields so that they show the same moment at the new offset.
  void SetGMTOffset(double hours);

  // Reads the date at the start of the text, and sets the time to midnight. Numeric dates have the
  // month first in every locale.
  bool Parse(const char* text);

 private:
  DateRecord mFields;
  double mGMTOffset = 0;
};

}  // namespace vell
