// Input: a byte that picks the encoding and the locale, then the bytes of a String.

#include <cstdlib>
#include <string_view>

#include "standin/class_builder.h"
#include "standin/locales.h"
#include "vell/exception.h"
#include "vell/integer.h"
#include "vell/number.h"
#include "vell/text.h"

namespace {

using namespace standin;

// Takes the pending exception, which clears it for the next call, and releases it.
bool Raised() { return Own(RuntimeTakeCurrentException()) != nullptr; }

// A number that was read must survive being written and read again. Where reading raised, the
// value means nothing and the comparison is skipped.
void CheckRoundTrips(const String& string) {
  const int64_t amount = Currency_FromStringNoLocale(string);
  if (!Raised() && Currency_FromStringNoLocale(Own(StringStrCurrency(amount))) != amount) {
    std::abort();
  }
  const int64_t integer = Int64FromStringNoLocale(string);
  if (!Raised() && Int64FromStringParse(Own(StringStrInt64(integer))) != integer) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StandinBindClasses();
  if (size == 0) return 0;
  constexpr uint32_t kUTF16 = 0x100;
  constexpr uint32_t kEncodings[] = {kUTF8, kASCII, kNoEncoding, kUTF16};
  // Bits 0 and 1 pick the encoding and bit 2 the locale, so a first byte of 6 gives kNoEncoding
  // with de_DE.
  const Object locale = data[0] & 4 ? NewLocale("de_DE") : nullptr;
  const String string =
      Str({reinterpret_cast<const char*>(data) + 1, size - 1}, kEncodings[data[0] & 3]);
  const Text text = Own(RuntimeTextFromOldString(string));

  CheckRoundTrips(string);
  StringVal(string);
  runCDbl(string);
  runCLong(string);
  StringToInt64(string);
  Int16FromHexString(string);
  Int32FromOctal(text);
  Int8FromString(string, locale);
  UInt32Parse(text, locale);
  Double_FromString(string, locale);
  Single_FromText(text, locale);
  Double_Parse(text, locale);
  Currency_FromText(text, locale);
  // An exception left here would make CheckRoundTrips take the next input's first number for
  // refused and skip its comparison.
  Raised();
  return 0;
}
