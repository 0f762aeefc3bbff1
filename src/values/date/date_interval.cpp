#include "values/date/date_interval.h"

#include "vell/date.h"

namespace vell {

ClassDecl<DateComponents> DateIntervalClass("vell.Core.DateInterval");

namespace {

using Unit = int64_t DateComponents::*;

int64_t Amount(RuntimeObject* interval, Unit unit) {
  const DateComponents* amounts = DateIntervalClass.GetData(interval);
  return amounts ? amounts->*unit : 0;
}

void SetAmount(RuntimeObject* interval, Unit unit, int64_t amount) {
  if (DateComponents* amounts = DateIntervalClass.GetData(interval)) amounts->*unit = amount;
}

}  // namespace
}  // namespace vell

using namespace vell;

void DateInterval_Constructor(RuntimeObject* interval, int64_t years, int64_t months, int64_t days,
                              int64_t hours, int64_t minutes, int64_t seconds,
                              int64_t nanoseconds) {
  if (DateComponents* amounts = DateIntervalClass.GetData(interval)) {
    *amounts = {years, months, days, hours, minutes, seconds, nanoseconds};
  }
}

int64_t DateInterval_Years(RuntimeObject* interval) {
  return Amount(interval, &DateComponents::year);
}
void DateInterval_SetYears(RuntimeObject* interval, int64_t years) {
  SetAmount(interval, &DateComponents::year, years);
}

int64_t DateInterval_Months(RuntimeObject* interval) {
  return Amount(interval, &DateComponents::month);
}
void DateInterval_SetMonths(RuntimeObject* interval, int64_t months) {
  SetAmount(interval, &DateComponents::month, months);
}

int64_t DateInterval_Days(RuntimeObject* interval) {
  return Amount(interval, &DateComponents::day);
}
void DateInterval_SetDays(RuntimeObject* interval, int64_t days) {
  SetAmount(interval, &DateComponents::day, days);
}

int64_t DateInterval_Hours(RuntimeObject* interval) {
  return Amount(interval, &DateComponents::hour);
}
void DateInterval_SetHours(RuntimeObject* interval, int64_t hours) {
  SetAmount(interval, &DateComponents::hour, hours);
}

int64_t DateInterval_Minutes(RuntimeObject* interval) {
  return Amount(interval, &DateComponents::minute);
}
void DateInterval_SetMinutes(RuntimeObject* interval, int64_t minutes) {
  SetAmount(interval, &DateComponents::minute, minutes);
}

int64_t DateInterval_Seconds(RuntimeObject* interval) {
  return Amount(interval, &DateComponents::second);
}
void DateInterval_SetSeconds(RuntimeObject* interval, int64_t seconds) {
  SetAmount(interval, &DateComponents::second, seconds);
}

int64_t DateInterval_Nanoseconds(RuntimeObject* interval) {
  return Amount(interval, &DateComponents::nanosecond);
}
void DateInterval_SetNanoseconds(RuntimeObject* interval, int64_t nanoseconds) {
  SetAmount(interval, &DateComponents::nanosecond, nanoseconds);
}
