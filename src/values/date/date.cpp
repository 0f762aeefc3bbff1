/*
 * Implements the vell.Core.Date entry points on top of VellDateImp, a value held in the object's
 * DateData. Constructors store a value into an object that exists already; the other makers build
 * the value first and wrap it through NewDateObjectFromImp. Date and zone arguments are checked by
 * DateImpOrRaise and ZoneArgument, and on null the caller stops there and returns 0 or nil.
 * Arithmetic leaves its operands alone and makes new objects.
 */
#include "values/date/date.h"

#include <algorithm>

#include "core/exception/raise.h"
#include "values/date/date_formatter.h"
#include "values/date/date_interval.h"
#include "values/date/time_zone.h"

namespace vell {

ClassDecl<DateData> VellDateClass("vell.Core.Date");

namespace {

void Store(RuntimeObject* date, VellDateImp imp) {
  if (DateData* data = VellDateClass.GetData(date)) data->imp = std::move(imp);
}

// On null the exception has been raised already, so callers just stop and raise nothing of their
// own.
const TimeZoneImp* ZoneArgument(RuntimeObject* timeZone) {
  if (timeZone) return TimeZoneImpOrRaise(timeZone);
  RaiseFrameworkException(NilObjectExceptionClass, "TimeZone param cannot be Nil");
  return nullptr;
}

// The member pointer picks the field, so one function serves the seven getters from Date_Year to
// Date_Nanosecond.
int64_t Component(RuntimeObject* date, int64_t DateComponents::*component) {
  const VellDateImp* imp = DateImpOrRaise(date);
  return imp ? imp->Components().*component : 0;
}

RuntimeObject* DateFromText(RuntimeText* text, RuntimeObject* locale, const TimeZoneImp& zone) {
  const std::optional<DateFormatterImp> formatter = DateFormatterFor(locale);
  if (!formatter) return nullptr;
  ErrorOr<VellDateImp> parsed = formatter->ParseInTimeZone(text, zone);
  // A failed parse becomes an exception here, unlike in ParseDateWithLocale.
  return parsed.RaiseIfError() ? nullptr : NewDateObjectFromImp(parsed.Value()).Release();
}

RuntimeObject* DatePlus(RuntimeObject* date, const DateComponents& amounts) {
  const VellDateImp* imp = DateImpOrRaise(date);
  return imp ? NewDateObjectFromImp(imp->Add(amounts)).Release() : nullptr;
}

DateComponents Negated(const DateComponents& amounts) {
  // INT64_MIN has no positive counterpart, and negating it would overflow; it is first raised to
  // -INT64_MAX and so becomes INT64_MAX. Other amounts just change sign: 3 gives -3.
  auto negate = [](int64_t amount) { return -std::max(amount, -INT64_MAX); };
  return {negate(amounts.year),      negate(amounts.month),  negate(amounts.day),
          negate(amounts.hour),      negate(amounts.minute), negate(amounts.second),
          negate(amounts.nanosecond)};
}

}  // namespace

const VellDateImp* DateImpOrRaise(RuntimeObject* date) { return ImpOrRaise(VellDateClass, date); }

ObjectHandle NewDateObjectFromImp(VellDateImp imp) {
  ObjectHandle date = VellDateClass.NewInstance();
  if (date) Store(date.Get(), std::move(imp));
  return date;
}

ObjectHandle NewDateFromSeconds(double secondsFrom1970) {
  return NewDateObjectFromImp(VellDateImp::FromSeconds(TimeZoneImp::Current(), secondsFrom1970));
}

ObjectHandle ParseDateWithLocale(const TextHandle& text, RuntimeObject* locale) {
  if (text.IsEmpty()) return nullptr;
  const std::optional<DateFormatterImp> formatter = DateFormatterFor(locale);
  if (!formatter) return nullptr;
  ErrorOr<VellDateImp> parsed = formatter->Parse(text);
  // The parse error is dropped rather than raised: the caller sees it as an empty handle, the same
  // as for empty text.
  return parsed.HasValue() ? NewDateObjectFromImp(parsed.Value()) : nullptr;
}

}  // namespace vell

using namespace vell;

void Date_ConstructorFromSeconds(RuntimeObject* date, RuntimeObject* timeZone,
                                 double secondsFrom1970) {
  // Without a zone nothing is stored, and the object keeps the value it had.
  if (const TimeZoneImp* zone = ZoneArgument(timeZone)) {
    Store(date, VellDateImp::FromSeconds(*zone, secondsFrom1970));
  }
}

void Date_ConstructorFromComponents(RuntimeObject* date, int64_t year, int64_t month, int64_t day,
                                    int64_t hour, int64_t minute, int64_t second,
                                    int64_t nanosecond, RuntimeObject* timeZone) {
  if (const TimeZoneImp* zone = ZoneArgument(timeZone)) {
    Store(date,
          VellDateImp::FromComponents(*zone, {year, month, day, hour, minute, second, nanosecond}));
  }
}

// Release passes the handle's reference on to the caller, as in the other functions here that
// return an object.
RuntimeObject* Date_Now() { return NewDateObjectFromImp(VellDateImp::Now()).Release(); }

double Date_SecondsFrom1970(RuntimeObject* date) {
  const VellDateImp* imp = DateImpOrRaise(date);
  return imp ? imp->SecondsFrom1970() : 0;
}

int64_t Date_Year(RuntimeObject* date) { return Component(date, &DateComponents::year); }
int64_t Date_Month(RuntimeObject* date) { return Component(date, &DateComponents::month); }
int64_t Date_Day(RuntimeObject* date) { return Component(date, &DateComponents::day); }
int64_t Date_Hour(RuntimeObject* date) { return Component(date, &DateComponents::hour); }
int64_t Date_Minute(RuntimeObject* date) { return Component(date, &DateComponents::minute); }
int64_t Date_Second(RuntimeObject* date) { return Component(date, &DateComponents::second); }
int64_t Date_Nanosecond(RuntimeObject* date) {
  return Component(date, &DateComponents::nanosecond);
}

int64_t Date_DayOfWeek(RuntimeObject* date) {
  const VellDateImp* imp = DateImpOrRaise(date);
  return imp ? imp->DayOfWeek() : 0;
}

int64_t Date_DayOfYear(RuntimeObject* date) {
  const VellDateImp* imp = DateImpOrRaise(date);
  return imp ? imp->DayOfYear() : 0;
}

RuntimeObject* Date_TimeZone(RuntimeObject* date) {
  const VellDateImp* imp = DateImpOrRaise(date);
  return imp ? NewTimeZoneObject(imp->TimeZone()).Release() : nullptr;
}

RuntimeText* Date_ToText(RuntimeObject* date, RuntimeObject* locale, int32_t dateStyle,
                         int32_t timeStyle) {
  const VellDateImp* imp = DateImpOrRaise(date);
  if (!imp) return nullptr;
  // A nil locale stands for the Raw locale, whose one format is Medium for both the date and the
  // time. This test comes first, so nil with two None styles raises instead of returning nil
  // below.
  if (!locale && (dateStyle != kVellDateStyleMedium || timeStyle != kVellDateStyleMedium)) {
    RaiseFrameworkException(FrameworkInvalidArgumentExceptionClass,
                            "The Raw locale only accepts the Medium Date/Time format styles");
    return nullptr;
  }
  // With a locale, None for both leaves nothing to write, and the result is nil without an
  // exception. A single None is passed on to the formatter.
  if (dateStyle == kVellDateStyleNone && timeStyle == kVellDateStyleNone) return nullptr;
  const std::optional<DateFormatterImp> formatter = DateFormatterFor(locale);
  if (!formatter) return nullptr;
  return formatter->FormatStyles(*imp, FormatStyle{dateStyle}, FormatStyle{timeStyle}).Release();
}

RuntimeObject* Date_FromText(RuntimeText* text, RuntimeObject* locale) {
  return DateFromText(text, locale, TimeZoneImp::Current());
}

RuntimeObject* Date_FromTextWithTimeZone(RuntimeText* text, RuntimeObject* locale,
                                         RuntimeObject* timeZone) {
  // The zone is checked before the text and the locale, so its exception comes first when several
  // arguments are bad.
  const TimeZoneImp* zone = ZoneArgument(timeZone);
  return zone ? DateFromText(text, locale, *zone) : nullptr;
}

RuntimeObject* Date_Add(RuntimeObject* date, RuntimeObject* interval) {
  // A nil interval is refused before the date is looked at, so just one exception is raised even
  // when both are nil.
  if (!interval) {
    RaiseFrameworkException(NilObjectExceptionClass, "Cannot add a Nil DateInterval");
    return nullptr;
  }
  const DateComponents* amounts = DateIntervalClass.GetData(interval);
  return amounts ? DatePlus(date, *amounts) : nullptr;
}

RuntimeObject* Date_SubtractInterval(RuntimeObject* date, RuntimeObject* interval) {
  if (!interval) {
    RaiseFrameworkException(NilObjectExceptionClass, "Cannot subtract a Nil DateInterval");
    return nullptr;
  }
  const DateComponents* amounts = DateIntervalClass.GetData(interval);
  // Adding negated amounts lets subtraction share DatePlus: an interval of 1 month and 2 days is
  // added as -1 and -2.
  return amounts ? DatePlus(date, Negated(*amounts)) : nullptr;
}

RuntimeObject* Date_SubtractDate(RuntimeObject* date, RuntimeObject* other) {
  if (!other) {
    RaiseFrameworkException(NilObjectExceptionClass, "Cannot subtract a Nil Date");
    return nullptr;
  }
  const VellDateImp* to = DateImpOrRaise(date);
  // The second date is looked up only when the first has a value, so a bad pair is reported once.
  const VellDateImp* from = to ? DateImpOrRaise(other) : nullptr;
  if (!from) return nullptr;
  ObjectHandle interval = DateIntervalClass.NewInstance();
  // The interval's instance data is a DateComponents, which is filled in place.
  if (interval) *DateIntervalClass.GetData(interval) = to->Difference(*from);
  return interval.Release();
}
