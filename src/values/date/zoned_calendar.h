#pragma once

#include <cstdint>

#include "core/text/icu_handles.h"
#include "core/text/text.h"
#include "values/date/vell_date_imp.h"

namespace vell {

// ICU's lenient Gregorian calendar in one time zone. It starts at the present moment, and a name
// that ICU does not know means GMT.
class ZonedCalendar {
 public:
  explicit ZonedCalendar(const TextHandle& zoneName);

  double Milliseconds() const;
  // NaN counts as 0.
  void SetMilliseconds(double milliseconds);

  DateComponents Components() const;
  void SetComponents(const DateComponents& components);

  int32_t Get(UCalendarDateFields field) const;
  int32_t SecondsFromGMT() const;
  bool IsDaylightSavingTime() const { return Get(UCAL_DST_OFFSET) != 0; }

  void Add(const DateComponents& amounts);

  // Moves toward the target by whole units, the largest first, and tells how many of each it took.
  DateComponents AdvanceTo(double targetMilliseconds);

 private:
  void AddCalendarUnits(UCalendarDateFields field, int64_t amount, double averageMilliseconds);
  // Moves toward the target by whole years, as AdvanceTo does, also over millions of them.
  int64_t AdvanceYearsTo(double targetMilliseconds);

  CalendarHandle mCalendar;
};

}  // namespace vell
