#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

#include "core/exception/raise.h"
#include "core/text/text_string.h"
#include "values/locale/locale.h"
#include "values/number/conversion_api.h"
#include "values/number/digits.h"
#include "values/number/number_formatter.h"
#include "vell/integer.h"

namespace vell {
namespace {

constexpr char kTooLargeMessage[] = "Value is too large to format";

string PaddedDigits(uint64_t bits, Radix radix, uint64_t minimumDigits) {
  const std::string digits = RadixDigits(bits, radix);
  // The count is an Integer in the language, where a negative one asks for no padding.
  const int64_t length = std::max(static_cast<int64_t>(minimumDigits), std::ssize(digits));
  string result = WriteString(static_cast<uint64_t>(length), kEncodingUTF8, [&](char* out) {
    return std::ranges::copy(digits, std::fill_n(out, length - std::ssize(digits), '0')).out;
  });
  if (result.IsEmpty()) RaiseFrameworkException(OutOfMemoryExceptionClass);
  return result;
}

template <typename T>
string ToRadixString(T value, Radix radix, uint64_t minimumDigits) {
  return PaddedDigits(static_cast<std::make_unsigned_t<T>>(value), radix, minimumDigits);
}

// ICU formats only signed numbers.
template <typename T>
bool FitsICUOrRaise(T value) {
  if (std::in_range<int64_t>(value)) return true;
  RaiseFrameworkException(RuntimeExceptionClass, TextHandle(kTooLargeMessage));
  return false;
}

template <typename T>
TextHandle ToDecimalText(T value, RuntimeObject* locale) {
  if (!locale) return TextFromUTF8(std::to_string(value));
  if (!FitsICUOrRaise(value)) return {};
  const auto formatter = NumberFormatterImp::For(locale);
  return formatter ? formatter->FormatInt64(static_cast<int64_t>(value)) : TextHandle();
}

template <typename T>
string ToDecimalString(T value, RuntimeObject* localeArgument) {
  const ObjectHandle locale = ResolveLocale(localeArgument);
  if (locale && !FitsICUOrRaise(value)) return {};
  if (IsNilOrRawLocale(locale.Get())) return {std::to_string(value), kEncodingASCII};
  return StringFromText(ToDecimalText(value, locale.Get()));
}

// Nothing when the pattern is refused; every other failure has been raised.
std::optional<TextHandle> FormatWithPattern(Api api, int64_t value, RuntimeObject* locale,
                                            const TextHandle& pattern) {
  if (!locale) {
    RaiseInvalidArgument(api, kNilLocaleMessage);
    return TextHandle();
  }
  const auto formatter = NumberFormatterImp::For(locale);
  return formatter ? formatter->FormatInt64WithPattern(value, pattern) : TextHandle();
}

template <typename T>
TextHandle ToTextWithPattern(T value, RuntimeObject* locale, const TextHandle& pattern) {
  if (!FitsICUOrRaise(value)) return {};
  const auto text = FormatWithPattern(Api::kText, static_cast<int64_t>(value), locale, pattern);
  if (text) return *text;
  RaiseInvalidArgument(Api::kText, kBadPatternMessage);
  return {};
}

template <typename T>
string ToStringWithPattern(T value, RuntimeObject* locale, stringStorage* pattern) {
  if (!std::in_range<int64_t>(value)) {
    RaiseInvalidArgument(Api::kString, kTooLargeMessage);
    return {};
  }
  const auto text = FormatWithPattern(Api::kString, static_cast<int64_t>(value),
                                      ResolveLocale(locale).Get(), TextFromString(string(pattern)));
  if (text) return StringFromText(*text);

  // Applications catch a different exception for UInt64 than for the other types.
  if constexpr (std::is_same_v<T, uint64_t>) {
    RaiseInvalidArgument(Api::kText, kBadPatternMessage);
  } else {
    RaiseInvalidArgument(Api::kString, "Bad format.");
  }
  return {};
}

}  // namespace
}  // namespace vell

using namespace vell;

#define RADIX_FORMATTER(Function, T, radix)                      \
  stringStorage* Function(T value, uint64_t minimumDigits) {     \
    return ToRadixString(value, radix, minimumDigits).Release(); \
  }

#define INTEGER_FORMATTERS(Name, T)                                                            \
  RADIX_FORMATTER(Name##ToBinary, T, kBinary)                                                  \
  RADIX_FORMATTER(Name##ToOctal, T, kOctal)                                                    \
  RADIX_FORMATTER(Name##ToHex, T, kHexadecimal)                                                \
  RuntimeText* Name##ToText(T value, RuntimeObject* locale) {                                  \
    return ToDecimalText(value, locale).Release();                                             \
  }                                                                                            \
  stringStorage* Name##ToString(T value, RuntimeObject* locale) {                              \
    return ToDecimalString(value, locale).Release();                                           \
  }                                                                                            \
  RuntimeText* Name##_ToTextWithFormat(T value, RuntimeObject* locale, RuntimeText* pattern) { \
    return ToTextWithPattern(value, locale, pattern).Release();                                \
  }                                                                                            \
  stringStorage* Name##_ToStringWithFormat(T value, RuntimeObject* locale,                     \
                                           stringStorage* pattern) {                           \
    return ToStringWithPattern(value, locale, pattern).Release();                              \
  }

INTEGER_FORMATTERS(Int8, int8_t)
INTEGER_FORMATTERS(Int16, int16_t)
INTEGER_FORMATTERS(Int32, int32_t)
INTEGER_FORMATTERS(Int64, int64_t)
INTEGER_FORMATTERS(UInt8, uint8_t)
INTEGER_FORMATTERS(UInt16, uint16_t)
INTEGER_FORMATTERS(UInt32, uint32_t)
INTEGER_FORMATTERS(UInt64, uint64_t)

RADIX_FORMATTER(Int32ToBinaryString, int32_t, kBinary)
RADIX_FORMATTER(Int64ToBinaryString, int64_t, kBinary)
RADIX_FORMATTER(Int32ToOctalString, int32_t, kOctal)
RADIX_FORMATTER(Int64ToOctalString, int64_t, kOctal)
RADIX_FORMATTER(Int32ToHexString, int32_t, kHexadecimal)
RADIX_FORMATTER(Int64ToHexString, int64_t, kHexadecimal)

stringStorage* Int32ToStringNoLocale(int32_t value) { return Int32ToString(value, nullptr); }
stringStorage* Int64ToStringNoLocale(int64_t value) { return Int64ToString(value, nullptr); }
stringStorage* UInt32ToStringNoLocale(uint32_t value) { return UInt32ToString(value, nullptr); }
stringStorage* UInt64ToStringNoLocale(uint64_t value) { return UInt64ToString(value, nullptr); }

stringStorage* BooleanToString(uint8_t value) {
  return string(value ? "True" : "False", kEncodingASCII).Release();
}
