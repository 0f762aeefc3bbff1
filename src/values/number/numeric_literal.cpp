// Telling the kinds of numeric literal apart, and the conversions that compiled code makes of them.

#include <algorithm>
#include <charconv>
#include <string_view>

#include "base/saturate.h"
#include "core/string/string.h"
#include "vell/global.h"

namespace vell {
namespace {

constexpr std::string_view kDecimalDigits = "0123456789";

// Takes the leading bytes of `text` that are in `set`, but no more than `limit`.
std::string_view Take(std::string_view& text, std::string_view set, size_t limit = SIZE_MAX) {
  const std::string_view taken = text.substr(0, std::min(text.find_first_not_of(set), limit));
  text.remove_prefix(taken.size());
  return taken;
}

bool TakeOneOf(std::string_view& text, std::string_view set) { return !Take(text, set, 1).empty(); }

// What follows the ampersand.
bool IsRadixLiteral(std::string_view text) {
  if (TakeOneOf(text, "hH")) {
    Take(text, "0123456789abcdefABCDEF");
  } else if (TakeOneOf(text, "oO")) {
    Take(text, "01234567");
  } else if (TakeOneOf(text, "bB")) {
    Take(text, "01");
  } else {
    return false;
  }
  return text.empty();
}

bool FitsInt32(std::string_view digits) {
  int32_t value = 0;
  return std::from_chars(digits.data(), digits.data() + digits.size(), value).ec == std::errc();
}

int64_t TypeOfDecimalLiteral(std::string_view text) {
  const std::string_view whole = Take(text, kDecimalDigits);
  const bool hasPoint = TakeOneOf(text, ".");
  const std::string_view fraction = Take(text, kDecimalDigits);
  if (whole.empty() && fraction.empty()) return kVellNotNumeric;

  const bool hasExponent = TakeOneOf(text, "eE");
  if (hasExponent) {
    TakeOneOf(text, "+-");
    Take(text, kDecimalDigits);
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
  if (!TakeOneOf(bytes, "&")) return TypeOfDecimalLiteral(bytes);
  return IsRadixLiteral(bytes) ? kVellNumericInteger : kVellNotNumeric;
}

int64_t FPToInt(double value) { return Saturate<int64_t>(value); }

int64_t SingleToInt(float value) { return Saturate<int64_t>(value); }

double IntToFP(int64_t value) { return static_cast<double>(value); }
