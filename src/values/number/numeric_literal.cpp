// Telling the kinds of numeric literal apart, and the conversions that compiled code makes of them.

#include <charconv>
#include <string_view>

#include "base/saturate.h"
#include "core/string/string.h"
#include "values/number/digits.h"
#include "vell/global.h"

namespace vell {
namespace {

bool FitsInt32(std::string_view digits) {
  int32_t value = 0;
  return std::from_chars(digits.data(), digits.data() + digits.size(), value).ec == std::errc();
}

int64_t TypeOfDecimalLiteral(std::string_view text) {
  const std::string_view whole = TakeDecimalDigits(text);
  const bool hasPoint = Take(text, '.');
  const std::string_view fraction = TakeDecimalDigits(text);
  if (whole.empty() && fraction.empty()) return kVellNotNumeric;

  const bool hasExponent = Take(text, 'e') || Take(text, 'E');
  if (hasExponent) {
    if (!Take(text, '+')) Take(text, '-');
    TakeDecimalDigits(text);
  }
  if (!text.empty()) return kVellNotNumeric;
  return hasPoint || hasExponent || !FitsInt32(whole) ? kVellNumericFloatingPoint
                                                      : kVellNumericInteger;
}

}  // namespace
}  // namespace vell

using namespace vell;

int64_t RuntimeTypeOfNumeric(stringStorage* text) {
  std::string_view bytes = StringRef(text).CString();
  const std::optional<Radix> radix = ReadRadixPrefix(bytes);
  if (!radix) return TypeOfDecimalLiteral(bytes);
  ReadDigits(bytes, *radix);
  return bytes.empty() ? kVellNumericInteger : kVellNotNumeric;
}

int64_t FPToInt(double value) { return Saturate<int64_t>(value); }

int64_t SingleToInt(float value) { return Saturate<int64_t>(value); }

double IntToFP(int64_t value) { return static_cast<double>(value); }
