/*
 * Turns Variants into classic Dates, DateTimes and the plain date objects that DateTimes hold, and
 * reads dates back as seconds or text. Each TryConvert function has a To function make a handle,
 * which StoreIfMade stores unless it is empty. ToDateTime sends everything but a Date or DateTime
 * through ToVellCoreDate. Numbers are tried before other kinds, and kinds without a conversion end
 * in RefuseAsDate, which raises.
 */
#include "values/variant/variant_dates.h"

#include "core/exception/raise.h"
#include "core/text/text_string.h"
#include "values/date/classic_date.h"
#include "values/date/date.h"
#include "values/date/date_time.h"
#include "values/variant/variant.h"

namespace vell {
namespace {

// The value must already be known to be a DateTime, as its data is used without a check. The
// result is borrowed from it.
RuntimeObject* DateInside(RuntimeObject* dateTime) {
  return DateTimeClass.GetData(dateTime)->date.Get();
}

// The seconds of a kind of number that can stand for a date.
std::optional<double> NumberAsSeconds(RuntimeObject* value) {
  switch (VarType(value)) {
    case kVarTypeInt32:
    case kVarTypeBoolean:
    // Going through uint32_t makes these counts unsigned: an Int32 of -1 stands for 4294967295
    // seconds, not for one second before the start.
    case kVarTypeColor: return static_cast<uint32_t>(VariantToInt32(value));
    case kVarTypeDouble: return VariantToDouble(value);
    default: return std::nullopt;
  }
}

// A Date's total seconds follow its own clock, so the offset comes off before the epoch is
// shifted. For a Date two hours ahead of GMT that is 7200 seconds.
double ClassicDateFrom1970(RuntimeObject* date) {
  const double offset = dateGMTOffsetGetter(date, 0) * kSecondsPerHour;
  return dateTotalSecondsGetter(date, 0) - offset - kSecondsFrom1904To1970;
}

ObjectHandle ParseWithRawLocale(RuntimeObject* value) {
  return ParseDateWithLocale(TextFromString(AdoptString(VariantToString(value))), nullptr);
}

ObjectHandle RefuseAsDate(RuntimeObject* value) {
  if (value) {
    RaiseTypeMismatch();
  } else {
    RaiseNilObjectException();
  }
  // The empty handle makes StoreIfMade answer false and leave `out` untouched.
  return nullptr;
}

ObjectHandle ToClassicDate(RuntimeObject* value) {
  // The number counts from 1904 here but from 1970 in ToVellCoreDate, so the same Variant gives
  // different moments in the two conversions.
  if (const auto seconds = NumberAsSeconds(value)) return NewDateFromTotalSeconds(*seconds);
  switch (VarType(value)) {
    // The same object is shared, not copied, so changes made through either reference show in
    // both.
    case kVarTypeDate: return ObjectHandle(value);
    case kVarTypeString:
    case kVarTypeDateTime: return DateFromSQLDateTimeString(AdoptString(VariantToString(value)));
    default: return RefuseAsDate(value);
  }
}

ObjectHandle ToVellCoreDate(RuntimeObject* value) {
  if (const auto seconds = NumberAsSeconds(value)) return NewDateFromSeconds(*seconds);
  switch (VarType(value)) {
    // This keeps the moment, using the Date's own GMT offset. DateShowingFields keeps the clock
    // reading instead.
    case kVarTypeDate: return NewDateFromSeconds(ClassicDateFrom1970(value));
    case kVarTypeDateTime: return NewDateFromSeconds(VariantToDouble(value));
    case kVarTypeString: return ParseWithRawLocale(value);
    default: return RefuseAsDate(value);
  }
}

// The moment at which the clock of the current zone shows the classic Date's fields. A time that
// the zone skips at the start of daylight saving reads on the clock of before the change, and a
// time past the end of the day rolls into the next, as it does in the Date's TotalSeconds.
ObjectHandle DateShowingFields(RuntimeObject* date) {
  const DateObject* object = DateClass.GetData(date);
  // A Date without its implementation object fails quietly: no exception is raised here and the
  // conversion gives false.
  if (!object || !object->imp) return nullptr;
  auto field = [date](uint32_t selector) { return dateFieldGetter(date, selector); };
  const DateComponents fields{field(kVellDateYear), field(kVellDateMonth),  field(kVellDateDay),
                              field(kVellDateHour), field(kVellDateMinute), field(kVellDateSecond)};
  return NewDateObjectFromImp(VellDateImp::FromComponents(TimeZoneImp::Current(), fields));
}

ObjectHandle ToDateTime(RuntimeObject* value) {
  const int64_t type = VarType(value);
  if (type == kVarTypeDateTime) return ObjectHandle(value);
  // A Date showing 09:00 becomes 09:00 in the current zone, whatever its own offset. Other kinds
  // are taken as moments.
  const ObjectHandle date = type == kVarTypeDate ? DateShowingFields(value) : ToVellCoreDate(value);
  return date ? NewDateTime(date.Get()) : nullptr;
}

bool StoreIfMade(ObjectHandle date, ObjectHandle* out) {
  if (!date) return false;
  *out = std::move(date);
  return true;
}

}  // namespace

std::optional<double> DateSeconds(RuntimeObject* value) {
  switch (VarType(value)) {
    // These seconds are as the Date's clock reads, with no offset taken off, unlike in
    // ClassicDateFrom1970.
    case kVarTypeDate: return dateTotalSecondsGetter(value, 0);
    case kVarTypeDateTime: return Date_SecondsFrom1970(DateInside(value));
    default: return std::nullopt;
  }
}

std::optional<string> DateString(RuntimeObject* value) {
  switch (VarType(value)) {
    case kVarTypeDate: return DateToSQLDateTimeString(value);
    case kVarTypeDateTime:
      return StringFromText(TextHandle::Adopt(
          Date_ToText(DateInside(value), nullptr, kVellDateStyleMedium, kVellDateStyleMedium)));
    default: return std::nullopt;
  }
}

bool TryConvertVariantToDate(RuntimeObject* value, ObjectHandle* out) {
  return StoreIfMade(ToClassicDate(value), out);
}

bool TryConvertVariantToDateTime(RuntimeObject* value, ObjectHandle* out) {
  return StoreIfMade(ToDateTime(value), out);
}

bool TryConvertVariantToVellCoreDate(RuntimeObject* value, ObjectHandle* out) {
  return StoreIfMade(ToVellCoreDate(value), out);
}

}  // namespace vell
