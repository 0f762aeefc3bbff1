/*
 * Describes the classic Date and the newer date classes, and offers functions that create
 * ready-made instances. Each of these first makes a bare object with New and then has the library
 * fill it. The values build on one another: a time zone goes into a core date, and a core date
 * into a DateTime.
 */
#include "standin/dates.h"

#include "standin/class_builder.h"
#include "vell/date.h"

namespace standin {
namespace {

// One getter serves all the number fields, and the selector tells it which one to read. Passing
// nullptr as the setter makes a field read-only, as for WeekOfYear.
Property Field(const char* name, uint32_t selector, Code setter = dateFieldSetter) {
  return {name, "i8", dateFieldGetter, setter, selector};
}

// These formatted texts have no setter; dates are set from text through SQLDate or SQLDateTime.
Property Words(const char* name, uint32_t selector) {
  return {name, "s", dateStringGetter, nullptr, selector};
}

const BuiltInClasses kDates = {
    {.name = "Date",
     .construct = AutoInitDate,
     .release = DateFinalizer,
     .properties = {Field("Year", kVellDateYear),
                    Field("Month", kVellDateMonth),
                    Field("Day", kVellDateDay),
                    Field("Hour", kVellDateHour),
                    Field("Minute", kVellDateMinute),
                    Field("Second", kVellDateSecond),
                    Field("DayOfWeek", kVellDateDayOfWeek),
                    Field("DayOfYear", kVellDateDayOfYear),
                    Field("WeekOfYear", kVellDateWeekOfYear, nullptr),
                    Words("ShortDate", kVellDateShortDate),
                    Words("LongDate", kVellDateLongDate),
                    Words("AbbreviatedDate", kVellDateAbbreviatedDate),
                    Words("ShortTime", kVellDateShortTime),
                    Words("LongTime", kVellDateLongTime),
                    {"TotalSeconds", "f8", dateTotalSecondsGetter, dateTotalSecondsSetter},
                    {"GMTOffset", "f8", dateGMTOffsetGetter, dateGMTOffsetSetter},
                    {"SQLDate", "s", dateSQLDateGetter, dateSQLDateSetter},
                    {"SQLDateTime", "s", dateSQLDateTimeGetter, dateSQLDateTimeSetter}}},
    {.name = "DateTime", .construct = DateTimeInitializer, .release = DateTimeFinalizer},
    {.name = "Vell.Core.Date"},
    {.name = "Vell.Core.DateInterval"},
    {.name = "Vell.Core.TimeZone"},
};

}  // namespace

// The setter is called directly, so the unused property parameter is passed as 0.
Object NewClassicDate(std::string_view sqlDateTime) {
  Object date = New("Date");
  dateSQLDateTimeSetter(date, 0, Str(sqlDateTime));
  return date;
}

Object NewTimeZone(std::string_view name) {
  Object zone = New("Vell.Core.TimeZone");
  TimeZone_ConstructorFromName(zone, Txt(name));
  return zone;
}

// The temporary time zone lives until the constructor call has returned.
Object NewDate(double secondsFrom1970, std::string_view zoneName) {
  Object date = New("Vell.Core.Date");
  Date_ConstructorFromSeconds(date, NewTimeZone(zoneName), secondsFrom1970);
  return date;
}

Object NewDateTime(RuntimeObject* date) {
  Object dateTime = New("DateTime");
  DateTimeSetVellCoreDate(dateTime, date);
  return dateTime;
}

}  // namespace standin
