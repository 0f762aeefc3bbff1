// Dates: the classic Date and DateTime, and the newer API's Date, DateInterval and TimeZone.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// The classic Date: mutable local calendar fields and a GMT offset. A Nil date reads as zero and
// ignores writes. Months and days out of range roll over at the next read; the time never does.

// The selectors of dateFieldGetter and dateFieldSetter.
enum {
  kVellDateYear = 0,
  kVellDateMonth = 1,
  kVellDateDay = 2,
  kVellDateHour = 3,
  kVellDateMinute = 4,
  kVellDateSecond = 5,
  kVellDateDayOfWeek = 6,  // 1 is Sunday; a write has no effect
  kVellDateDayOfYear = 7,  // a write has no effect
  kVellDateWeekOfYear = 8  // read only
};

// The selectors of dateStringGetter.
enum {
  kVellDateShortDate = 0,
  kVellDateLongDate = 1,
  kVellDateAbbreviatedDate = 2,
  kVellDateShortTime = 3,
  kVellDateLongTime = 4
};

// The construct and release hooks. A new Date holds the local date and time now.
VELL_API void AutoInitDate(RuntimeObject* date);
VELL_API void DateFinalizer(RuntimeObject* date);

VELL_API int64_t dateFieldGetter(RuntimeObject* date, uint32_t selector);
// Only the low 32 bits of the value count.
VELL_API void dateFieldSetter(RuntimeObject* date, uint32_t selector, int64_t value);
VELL_API stringStorage* dateStringGetter(RuntimeObject* date, uint32_t selector);
// Seconds from 1904-01-01 00:00 to the fields. A value whose year exceeds 32 bits is ignored.
VELL_API double dateTotalSecondsGetter(RuntimeObject* date, uint32_t parameter);
VELL_API void dateTotalSecondsSetter(RuntimeObject* date, uint32_t parameter, double seconds);
// Hours ahead of UTC. Setting it moves the fields, so that they show the same moment.
VELL_API double dateGMTOffsetGetter(RuntimeObject* date, uint32_t parameter);
VELL_API void dateGMTOffsetSetter(RuntimeObject* date, uint32_t parameter, double hours);
// "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS". Other forms raise UnsupportedFormatException.
VELL_API stringStorage* dateSQLDateGetter(RuntimeObject* date, uint32_t parameter);
VELL_API void dateSQLDateSetter(RuntimeObject* date, uint32_t parameter, stringStorage* text);
VELL_API stringStorage* dateSQLDateTimeGetter(RuntimeObject* date, uint32_t parameter);
VELL_API void dateSQLDateTimeSetter(RuntimeObject* date, uint32_t parameter, stringStorage* text);
// On success, replaces the variable's object with a new Date at midnight of that day.
VELL_API bool parseDate(stringStorage* text, RuntimeObject** variable);
// -1, 0 or 1 by TotalSeconds, with Nil first.
VELL_API int64_t DateCompare(RuntimeObject* a, RuntimeObject* b);

// DateTime: the classic API's shell around a Vell.Core.Date.

VELL_API void DateTimeInitializer(RuntimeObject* dateTime);
VELL_API void DateTimeFinalizer(RuntimeObject* dateTime);
VELL_API RuntimeObject* DateTimeGetVellCoreDate(RuntimeObject* dateTime);
VELL_API void DateTimeSetVellCoreDate(RuntimeObject* dateTime, RuntimeObject* date);
// -1, 0 or 1 by moment, with Nil first.
VELL_API int64_t DateTimeCompare(RuntimeObject* a, RuntimeObject* b);
VELL_API bool DateTimeIsDaylightSavingsTime(RuntimeObject* dateTime);
// `format` is an ICU date pattern; a failure raises InvalidArgumentException.
VELL_API stringStorage* DateTimeToString(RuntimeObject* dateTime, stringStorage* format,
                                         RuntimeObject* locale);

// Vell.Core.Date: an immutable moment in a time zone. The members of a Date or a TimeZone whose
// constructor did not succeed raise NilObjectException. A Nil locale is the raw locale.

// The styles of Date_ToText.
enum {
  kVellDateStyleShort = 0,
  kVellDateStyleMedium = 1,
  kVellDateStyleLong = 2,
  kVellDateStyleFull = 3,
  kVellDateStyleNone = 4
};

VELL_API void Date_ConstructorFromSeconds(RuntimeObject* date, RuntimeObject* timeZone,
                                          double secondsFrom1970);
// Components out of range roll over, except that a month below 1 is January.
VELL_API void Date_ConstructorFromComponents(RuntimeObject* date, int64_t year, int64_t month,
                                             int64_t day, int64_t hour, int64_t minute,
                                             int64_t second, int64_t nanosecond,
                                             RuntimeObject* timeZone);
VELL_API RuntimeObject* Date_Now(void);
VELL_API double Date_SecondsFrom1970(RuntimeObject* date);
VELL_API int64_t Date_Year(RuntimeObject* date);
VELL_API int64_t Date_Month(RuntimeObject* date);
VELL_API int64_t Date_Day(RuntimeObject* date);
VELL_API int64_t Date_Hour(RuntimeObject* date);
VELL_API int64_t Date_Minute(RuntimeObject* date);
VELL_API int64_t Date_Second(RuntimeObject* date);
VELL_API int64_t Date_Nanosecond(RuntimeObject* date);
// 1 is Sunday.
VELL_API int64_t Date_DayOfWeek(RuntimeObject* date);
VELL_API int64_t Date_DayOfYear(RuntimeObject* date);
// A new TimeZone, with the offset in force at the date's moment.
VELL_API RuntimeObject* Date_TimeZone(RuntimeObject* date);
// With a Nil locale both styles must be medium.
VELL_API RuntimeText* Date_ToText(RuntimeObject* date, RuntimeObject* locale, int32_t dateStyle,
                                  int32_t timeStyle);
// Text that is not a date raises RuntimeException.
VELL_API RuntimeObject* Date_FromText(RuntimeText* text, RuntimeObject* locale);
VELL_API RuntimeObject* Date_FromTextWithTimeZone(RuntimeText* text, RuntimeObject* locale,
                                                  RuntimeObject* timeZone);
VELL_API RuntimeObject* Date_Add(RuntimeObject* date, RuntimeObject* interval);
VELL_API RuntimeObject* Date_SubtractInterval(RuntimeObject* date, RuntimeObject* interval);
// The DateInterval from `other` to `date`.
VELL_API RuntimeObject* Date_SubtractDate(RuntimeObject* date, RuntimeObject* other);

// Vell.Core.DateInterval: seven amounts, stored as given.

VELL_API void DateInterval_Constructor(RuntimeObject* interval, int64_t years, int64_t months,
                                       int64_t days, int64_t hours, int64_t minutes,
                                       int64_t seconds, int64_t nanoseconds);
VELL_API int64_t DateInterval_Years(RuntimeObject* interval);
VELL_API void DateInterval_SetYears(RuntimeObject* interval, int64_t years);
VELL_API int64_t DateInterval_Months(RuntimeObject* interval);
VELL_API void DateInterval_SetMonths(RuntimeObject* interval, int64_t months);
VELL_API int64_t DateInterval_Days(RuntimeObject* interval);
VELL_API void DateInterval_SetDays(RuntimeObject* interval, int64_t days);
VELL_API int64_t DateInterval_Hours(RuntimeObject* interval);
VELL_API void DateInterval_SetHours(RuntimeObject* interval, int64_t hours);
VELL_API int64_t DateInterval_Minutes(RuntimeObject* interval);
VELL_API void DateInterval_SetMinutes(RuntimeObject* interval, int64_t minutes);
VELL_API int64_t DateInterval_Seconds(RuntimeObject* interval);
VELL_API void DateInterval_SetSeconds(RuntimeObject* interval, int64_t seconds);
VELL_API int64_t DateInterval_Nanoseconds(RuntimeObject* interval);
VELL_API void DateInterval_SetNanoseconds(RuntimeObject* interval, int64_t nanoseconds);

// Vell.Core.TimeZone.

// An empty or unknown name raises Vell.Core.InvalidArgumentException.
VELL_API void TimeZone_ConstructorFromName(RuntimeObject* timeZone, RuntimeText* name);
// Only the low 32 bits of the seconds count.
VELL_API void TimeZone_ConstructorFromGMTOffset(RuntimeObject* timeZone, int64_t seconds);
VELL_API RuntimeObject* TimeZone_Current(void);
// The canonical identifier, such as "America/New_York" or "GMT-0530".
VELL_API RuntimeText* TimeZone_Abbreviation(RuntimeObject* timeZone);
// Includes daylight saving if it was in force when the zone was made.
VELL_API int64_t TimeZone_SecondsFromGMT(RuntimeObject* timeZone);

VELL_END_DECLS
