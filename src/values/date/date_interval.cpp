#include "values/date/date_interval.h"

#include "vell/date.h"

namespace vell {

ClassDecl<DateComponents> DateIntervalClass("vell.Core.DateInterval");

}  // namespace vell

using namespace vell;

void DateInterval_Constructor(RuntimeObject* interval, int64_t years, int64_t months, int64_t days,
                              int64_t hours, int64_t minutes, int64_t seconds,
                              int64_t nanoseconds) {
  if (DateComponents* amounts = DateIntervalClass.GetData(interval)) {
    *amounts = {years, months, days, hours, minutes, seconds, nanoseconds};
  }
}

#define VELL_AMOUNT_ACCESSORS(Getter, Setter, unit)                                            \
  int64_t Getter(RuntimeObject* interval) {                                                    \
    const DateComponents* amounts = DateIntervalClass.GetData(interval);                       \
    return amounts ? amounts->unit : 0;                                                        \
  }                                                                                            \
  void Setter(RuntimeObject* interval, int64_t amount) {                                       \
    if (DateComponents* amounts = DateIntervalClass.GetData(interval)) amounts->unit = amount; \
  }

VELL_AMOUNT_ACCESSORS(DateInterval_Years, DateInterval_SetYears, year)
VELL_AMOUNT_ACCESSORS(DateInterval_Months, DateInterval_SetMonths, month)
VELL_AMOUNT_ACCESSORS(DateInterval_Days, DateInterval_SetDays, day)
VELL_AMOUNT_ACCESSORS(DateInterval_Hours, DateInterval_SetHours, hour)
VELL_AMOUNT_ACCESSORS(DateInterval_Minutes, DateInterval_SetMinutes, minute)
VELL_AMOUNT_ACCESSORS(DateInterval_Seconds, DateInterval_SetSeconds, second)
VELL_AMOUNT_ACCESSORS(DateInterval_Nanoseconds, DateInterval_SetNanoseconds, nanosecond)

#undef VELL_AMOUNT_ACCESSORS
