// Input: a byte that picks the parser, then its text.

#include <cstdlib>
#include <string_view>

#include "standin/class_builder.h"
#include "standin/dates.h"
#include "standin/locales.h"
#include "vell/date.h"
#include "vell/exception.h"
#include "vell/text.h"

namespace {

using namespace standin;

// Whatever was read, the date it gives must have sound fields.
void CheckFields(RuntimeObject* date) {
  // Both fields are read first because the offset setter below may change them.
  const int64_t month = dateFieldGetter(date, kVellDateMonth);
  const int64_t day = dateFieldGetter(date, kVellDateDay);
  // The day is held to 31 whatever the month, so a 30 February would pass.
  if (month < 1 || month > 12 || day < 1 || day > 31) std::abort();
  dateFieldGetter(date, kVellDateWeekOfYear);
  Own(dateStringGetter(date, kVellDateLongTime));
  dateGMTOffsetSetter(date, 0, 1);
  Own(dateSQLDateTimeGetter(date, 0));
}

void ParseClassic(const String& string) {
  RuntimeObject* parsed = nullptr;
  if (parseDate(string, &parsed)) CheckFields(Own(parsed));
  const Object date = New("Date");
  // Both setters act on one date, so the second starts from whatever the first left.
  dateSQLDateSetter(date, 0, string);
  dateSQLDateTimeSetter(date, 0, string);
  CheckFields(date);
}

void ParseInLocale(const Text& text, const Object& locale) {
  if (const Object date = Own(Date_FromText(text, locale))) {
    Own(Date_ToText(date, locale, kVellDateStyleMedium, kVellDateStyleMedium));
    Own(Date_SubtractDate(date, NewDate(0, "Europe/Berlin")));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StandinBindClasses();
  if (size == 0) return 0;
  // The selector byte is skipped. The test for size 0 has to come first, as size - 1 would wrap; a
  // single byte gives empty text.
  const String string = Str({reinterpret_cast<const char*>(data) + 1, size - 1});
  const Text text = Own(RuntimeTextFromOldString(string));
  switch (data[0] % 4) {
    case 0: ParseClassic(string); break;
    case 1: ParseInLocale(text, nullptr); break;
    case 2: ParseInLocale(text, NewLocale("en_US")); break;
    default: NewTimeZone(Bytes(text));
  }
  // Refused text may leave an exception, which must not stay pending when the same process runs
  // its next input.
  Own(RuntimeTakeCurrentException());
  return 0;
}
