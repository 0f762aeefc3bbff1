/*
 * Implements the classic Date: its lifetime, its property getters and setters, SQL text in both
 * directions, parsing and comparison. The entry points that read or write a value reach the
 * DateImp inside the object through ImpOf, which gives null for a nil reference or an object that
 * has no value. Getters then answer zeros or nil, and setters do nothing. AutoInitDate must have
 * run before a date holds anything, and DateFinalizer empties it again.
 */
#include "values/date/classic_date.h"

#include <algorithm>
#include <cstdlib>

#include "base/bytes.h"
#include "base/check.h"
#include "base/three_way.h"
#include "core/encoding/conversion.h"
#include "core/exception/raise.h"
#include "core/string/string_functions.h"

namespace vell {

ClassDecl<DateObject> DateClass("Date");

namespace {

constexpr int64_t kSQLFieldCount = 3;
// A date without a value reads as 0000-00-00 00:00:00 in SQL text.
constexpr DateRecord kNilDateFields{.year = 0, .month = 0, .day = 0};

// The pointer leads into the optional, so it is valid only until DateFinalizer resets it.
DateImp* ImpOf(RuntimeObject* date) {
  DateObject* object = date ? DateClass.GetData(date) : nullptr;
  return object && object->imp ? &*object->imp : nullptr;
}

void SetField(RuntimeObject* date, DateField field, int64_t value) {
  if (DateImp* imp = ImpOf(date)) imp->SetField(field, static_cast<int32_t>(value));
}

// The fields are written one by one, year first, so each later write acts on what the earlier ones
// left.
void SetDay(RuntimeObject* date, int64_t year, int64_t month, int64_t day) {
  SetField(date, DateField::kYear, year);
  SetField(date, DateField::kMonth, month);
  SetField(date, DateField::kDay, day);
}

void SetTime(RuntimeObject* date, int64_t hour, int64_t minute, int64_t second) {
  SetField(date, DateField::kHour, hour);
  SetField(date, DateField::kMinute, minute);
  SetField(date, DateField::kSecond, second);
}

DateRecord FieldsOf(RuntimeObject* date) {
  DateImp* imp = ImpOf(date);
  return imp ? imp->Fields() : kNilDateFields;
}

// Pads but never cuts: at width 4, 33 gives 0033 and 12345 stays whole. The min keeps the unsigned
// subtraction from wrapping when there are more digits than the width. The sign is dropped here.
std::string SQLDigits(int64_t value, size_t width) {
  const std::string digits = std::to_string(std::abs(value));
  return std::string(width - std::min(width, digits.size()), '0') + digits;
}

// The time of day is never normalised, so a field below 0 keeps its sign: without it the text
// would read back as another moment.
std::string SignedSQLDigits(int64_t value, size_t width) {
  return (value < 0 ? "-" : "") + SQLDigits(value, width);
}

// SQL text has no room for the sign of a year.
std::string SQLDate(const DateRecord& date) {
  return SQLDigits(date.year, 4) + '-' + SQLDigits(date.month, 2) + '-' + SQLDigits(date.day, 2);
}

std::string SQLTime(const DateRecord& date) {
  return SignedSQLDigits(date.hour, 2) + ':' + SignedSQLDigits(date.minute, 2) + ':' +
         SignedSQLDigits(date.second, 2);
}

// A text and the character that divides it into fields.
struct SeparatedFields {
  int64_t Count() const { return countFields(text, string(separator)); }
  string At(int64_t index) const { return nthField(text, string(separator), index); }
  int64_t IntegerAt(int64_t index) const { return ParseDecimalInteger(At(index).View()); }

  string text;
  char separator;
};

}  // namespace

ObjectHandle NewClassicDate() {
  ObjectHandle date = DateClass.NewInstance();
  VELL_CHECK_AS(date, "rv");
  return date;
}

ObjectHandle NewDateFromTotalSeconds(double secondsFrom1904) {
  ObjectHandle date = NewClassicDate();
  dateTotalSecondsSetter(date.Get(), 0, secondsFrom1904);
  return date;
}

ObjectHandle NewDateFromFields(const DateRecord& fields) {
  ObjectHandle date = NewClassicDate();
  if (fields.year != 0 && fields.month != 0 && fields.day != 0) {
    SetDay(date.Get(), fields.year, fields.month, fields.day);
  }
  SetTime(date.Get(), fields.hour, fields.minute, fields.second);
  return date;
}

ObjectHandle DateFromSQLDateTimeString(const string& text) {
  ObjectHandle date = NewClassicDate();
  // The setter raises on malformed text before it writes a field, which leaves the new date at the
  // present moment.
  dateSQLDateTimeSetter(date.Get(), 0, text.Get());
  return date;
}

string DateToSQLDateTimeString(RuntimeObject* date) {
  VELL_CHECK(date);
  // The getter hands out a reference of its own, which AdoptString takes over.
  return AdoptString(dateSQLDateTimeGetter(date, 0));
}

}  // namespace vell

using namespace vell;

void AutoInitDate(RuntimeObject* date) {
  DateObject* object = DateClass.GetDataIfInstance(date);
  // An object that already has a value keeps it, so a second call resets nothing.
  if (object && !object->imp) object->imp.emplace();
}

void DateFinalizer(RuntimeObject* date) {
  if (DateObject* object = DateClass.GetDataIfInstance(date)) object->imp.reset();
}

int64_t dateFieldGetter(RuntimeObject* date, uint32_t selector) {
  DateImp* imp = ImpOf(date);
  // The selector is the number of a DateField, so one getter serves the whole set of fields.
  return imp ? imp->GetField(DateField{selector}) : 0;
}

void dateFieldSetter(RuntimeObject* date, uint32_t selector, int64_t value) {
  SetField(date, DateField{selector}, value);
}

stringStorage* dateStringGetter(RuntimeObject* date, uint32_t selector) {
  DateImp* imp = ImpOf(date);
  if (!imp) return nullptr;
  return string(imp->DateString(DateStringKind{selector}), GetSystemTextEncoding()).Release();
}

double dateTotalSecondsGetter(RuntimeObject* date, uint32_t) {
  DateImp* imp = ImpOf(date);
  return imp ? imp->TotalSeconds() : 0;
}

void dateTotalSecondsSetter(RuntimeObject* date, uint32_t, double seconds) {
  if (DateImp* imp = ImpOf(date)) imp->SetTotalSeconds(seconds);
}

double dateGMTOffsetGetter(RuntimeObject* date, uint32_t) {
  const DateImp* imp = ImpOf(date);
  return imp ? imp->GMTOffset() : 0;
}

void dateGMTOffsetSetter(RuntimeObject* date, uint32_t, double hours) {
  if (DateImp* imp = ImpOf(date)) imp->SetGMTOffset(hours);
}

stringStorage* dateSQLDateGetter(RuntimeObject* date, uint32_t) {
  return string(SQLDate(FieldsOf(date)), kEncodingASCII).Release();
}

void dateSQLDateSetter(RuntimeObject* date, uint32_t, stringStorage* text) {
  // A date without a value returns before the text is examined, so malformed text raises nothing
  // there.
  if (!ImpOf(date)) return;
  const SeparatedFields day{string(text).ToUTF8(), '-'};
  if (day.Count() != kSQLFieldCount) {
    return RaiseFrameworkException(UnsupportedFormatExceptionClass);
  }
  // Only the first two characters of the last field count, so text with a time after the day is
  // accepted: 2024-03-05 10:00:00 splits at the hyphens into 2024, 03 and 05 10:00:00, and the day
  // is 5.
  SetDay(date, day.IntegerAt(1), day.IntegerAt(2),
         ParseDecimalInteger(day.At(3).View().substr(0, 2)));
}

stringStorage* dateSQLDateTimeGetter(RuntimeObject* date, uint32_t) {
  const DateRecord fields = FieldsOf(date);
  return string(SQLDate(fields) + ' ' + SQLTime(fields), kEncodingASCII).Release();
}

void dateSQLDateTimeSetter(RuntimeObject* date, uint32_t, stringStorage* text) {
  if (!ImpOf(date)) return;
  const SeparatedFields halves{string(text).ToUTF8(), ' '};
  const SeparatedFields day{halves.At(1), '-'};
  const SeparatedFields time{halves.At(2), ':'};
  // Both halves are checked before the first field is written, so a refused text leaves the date
  // as it was. An empty time half passes, while 10:00 is refused for having two fields.
  if (day.Count() != kSQLFieldCount) {
    return RaiseExceptionWithMessage(UnsupportedFormatExceptionClass, "Invalid Date format");
  }
  if (!time.text.IsEmpty() && time.Count() != kSQLFieldCount) {
    return RaiseExceptionWithMessage(UnsupportedFormatExceptionClass, "Invalid Date/Time format");
  }
  SetDay(date, day.IntegerAt(1), day.IntegerAt(2), day.IntegerAt(3));
  SetTime(date, time.IntegerAt(1), time.IntegerAt(2), time.IntegerAt(3));
}

bool parseDate(stringStorage* text, RuntimeObject** variable) {
  ObjectHandle date = DateClass.NewInstance();
  DateImp* imp = ImpOf(date.Get());
  if (!imp || !imp->Parse(ConvertToSystemEncoding(text).CString())) return false;
  // Only now does the variable change, so a failed parse leaves it as it was. The new reference is
  // in place before the old one is unlocked, so whatever that release sets off already sees the
  // new date.
  RuntimeUnlockObject(std::exchange(*variable, date.Release()));
  return true;
}

int64_t DateCompare(RuntimeObject* a, RuntimeObject* b) {
  auto key = [](RuntimeObject* date) {
    DateImp* imp = ImpOf(date);
    return imp ? std::optional(imp->TotalSeconds()) : std::nullopt;
  };
  // A date without a value yields an empty optional, which std::optional ranks below any value and
  // equal to another empty one.
  return CompareThreeWay(key(a), key(b));
}
