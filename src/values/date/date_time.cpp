#include "values/date/date_time.h"

#include "base/check.h"
#include "base/three_way.h"
#include "core/exception/raise.h"
#include "core/text/text_string.h"
#include "values/date/date.h"
#include "values/date/date_formatter.h"

namespace vell {

ClassDecl<DateTimeObject> DateTimeClass("DateTime");

namespace {

// Null after a report when the DateTime was never given a date.
const VellDateImp* WrappedDate(RuntimeObject* dateTime) {
  const DateTimeObject* object = DateTimeClass.GetData(dateTime);
  if (!object || !VELL_CHECK_AS(object->date, "obj")) return nullptr;
  return DateImpOrRaise(object->date.Get());
}

void RaiseAsClassicException(const Failure& failure) {
  if (const RuntimeExceptionObject* error = RuntimeExceptionClass.GetData(failure.exception)) {
    RaiseExceptionWithMessage(InvalidArgumentExceptionClass, StringFromText(error->reason),
                              error->errorNumber);
  }
}

}  // namespace

ObjectHandle NewDateTime(RuntimeObject* date) {
  ObjectHandle dateTime = DateTimeClass.NewInstance();
  if (dateTime) DateTimeSetVellCoreDate(dateTime.Get(), date);
  return dateTime;
}

}  // namespace vell

using namespace vell;

void DateTimeInitializer(RuntimeObject* dateTime) { DateTimeSetVellCoreDate(dateTime, nullptr); }
void DateTimeFinalizer(RuntimeObject* dateTime) { DateTimeSetVellCoreDate(dateTime, nullptr); }

RuntimeObject* DateTimeGetVellCoreDate(RuntimeObject* dateTime) {
  const DateTimeObject* object = DateTimeClass.GetData(dateTime);
  return object ? object->date.Retain() : nullptr;
}

void DateTimeSetVellCoreDate(RuntimeObject* dateTime, RuntimeObject* date) {
  if (DateTimeObject* object = DateTimeClass.GetData(dateTime)) object->date = ObjectHandle(date);
}

int64_t DateTimeCompare(RuntimeObject* a, RuntimeObject* b) {
  if (!a || !b) return CompareThreeWay(a != nullptr, b != nullptr);
  const VellDateImp* first = WrappedDate(a);
  const VellDateImp* second = first ? WrappedDate(b) : nullptr;
  return second ? CompareThreeWay(first->Milliseconds(), second->Milliseconds()) : 0;
}

bool DateTimeIsDaylightSavingsTime(RuntimeObject* dateTime) {
  const VellDateImp* date = WrappedDate(dateTime);
  return date && date->IsDaylightSavingTime();
}

stringStorage* DateTimeToString(RuntimeObject* dateTime, stringStorage* format,
                                RuntimeObject* locale) {
  const VellDateImp* date = WrappedDate(dateTime);
  if (!date) return nullptr;
  const std::optional<DateFormatterImp> formatter = DateFormatterFor(locale);
  if (!formatter) return nullptr;
  ErrorOr<TextHandle> text =
      formatter->FormatPattern(*date, TextHandle::Adopt(String_ToText(format)));
  if (text.HasValue()) return StringFromText(text.Value()).Release();
  RaiseAsClassicException(text.Error());
  return nullptr;
}
