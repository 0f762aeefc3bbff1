#include <unicode/utf16.h>

#include <string_view>
#include <type_traits>
#include <utility>

#include "base/bytes.h"
#include "base/checked_cast.h"
#include "core/encoding/conversion.h"
#include "core/encoding/unicode.h"
#include "core/exception/raise.h"
#include "core/text/text_string.h"
#include "values/locale/locale.h"
#include "values/number/conversion_api.h"
#include "values/number/digits.h"
#include "values/number/number_formatter.h"
#include "vell/integer.h"

// Every parser computes in 64 bits; a narrower type keeps the low bits of the result.
namespace vell {
namespace {

const char* RadixName(Radix radix) {
  if (radix == kBinary) return "binary";
  return radix == kOctal ? "octal" : "hex";
}

// Names the code point at the start of `rest`.
void RaiseBadCharacter(Api api, std::u16string_view rest, const TextHandle& complaint) {
  size_t length = 0;
  U16_FWD_1(rest, length, rest.size());
  RaiseBadData(api, "Character '" + CreateTextFromUTF16(rest.substr(0, length)) + complaint);
}

uint64_t FromRadixText(const TextHandle& text, Radix radix) {
  if (!text) {
    RaiseInvalidArgument(Api::kText, "Empty text values are not valid input.");
    return 0;
  }
  std::u16string_view rest = text.Units();
  const uint64_t value = ReadDigits(rest, radix);
  if (rest.empty()) return value;
  RaiseBadCharacter(Api::kText, rest, FormatText("' is not valid %s data", RadixName(radix)));
  return 0;
}

uint64_t FromRadixString(StringRef text, Radix radix) {
  if (text.IsEmpty()) {
    RaiseInvalidArgument(Api::kString, "Empty string values are not valid input.");
    return 0;
  }
  // The digits are characters, which take two or four bytes each in a String of UTF-16 or UTF-32.
  // Bytes in an encoding that cannot be converted are read as they stand.
  const string utf8 = WithBytesIn(kEncodingUTF8, text);
  std::string_view rest = utf8.IsEmpty() ? text.View() : utf8.View();
  const uint64_t value = ReadDigits(rest, radix);
  if (rest.empty()) return value;
  const std::string message = "Character '" + std::string(rest.substr(0, UTF8CharLength(rest))) +
                              "' is not valid " + RadixName(radix) + " data";
  RaiseExceptionWithMessage(
      InvalidArgumentExceptionClass,
      string(message, AllBytesAreASCII(message) ? kEncodingASCII : kEncodingUTF8));
  return 0;
}

uint64_t ReadStrictDecimal(Api api, std::u16string_view rest, bool allowSign) {
  const bool negative = allowSign && Take(rest, '-');
  if (rest.empty()) {
    RaiseBadData(api, "- must be followed by one or more digits.");
    return 0;
  }
  const uint64_t value = ReadDigits(rest, kDecimal);
  if (rest.empty()) return negative ? 0 - value : value;
  RaiseBadCharacter(api, rest, "' is not a valid number");
  return 0;
}

template <typename T>
T FromDecimalText(Api api, const TextHandle& text, RuntimeObject* locale) {
  if (!text) {
    RaiseInvalidArgument(api, api == Api::kText
                                  ? TextHandle("Empty text values are not valid integers.")
                                  : TextHandle("Empty strings values are not valid integers."));
    return 0;
  }
  if (!locale) return static_cast<T>(ReadStrictDecimal(api, text.Units(), std::is_signed_v<T>));

  const auto formatter = NumberFormatterImp::For(locale);
  if (!formatter) return 0;
  // UInt64 takes the bits of a negative value.
  if constexpr (std::is_same_v<T, uint64_t>) return formatter->ParseUInt64(text).ValueOrRaise();
  const int64_t value = formatter->ParseInt64(text).ValueOrRaise();
  if (sizeof(T) == sizeof(value)) return static_cast<T>(value);
  if (std::in_range<T>(value)) return CheckedCast<T>(value);
  RaiseInvalidArgument(api, "Input is out of range for this type");
  return 0;
}

template <typename T>
T FromDecimalString(stringStorage* text, RuntimeObject* locale) {
  return FromDecimalText<T>(Api::kString, ArgumentToText(text), ResolveLocale(locale).Get());
}

template <typename T>
T ParseLenient(const TextHandle& text, RuntimeObject* locale) {
  if (!text) return 0;
  if (locale) {
    const auto formatter = NumberFormatterImp::For(locale);
    if (!formatter) return 0;
    if constexpr (std::is_signed_v<T>) {
      return static_cast<T>(formatter->ParseInt64(text).value);
    } else {
      return static_cast<T>(formatter->ParseUInt64(text).value);
    }
  }
  const std::string bytes = TextToUTF8(text);
  std::string_view rest = bytes;
  SkipBlanks(rest);
  return static_cast<T>(ReadInteger(rest, std::is_signed_v<T>));
}

}  // namespace
}  // namespace vell

using namespace vell;

#define RADIX_PARSERS(Name, T, RadixName, radix)         \
  T Name##From##RadixName(RuntimeText* text) {           \
    return static_cast<T>(FromRadixText(text, radix));   \
  }                                                      \
  T Name##From##RadixName##String(stringStorage* text) { \
    return static_cast<T>(FromRadixString(text, radix)); \
  }

#define INTEGER_PARSERS(Name, T)                                   \
  RADIX_PARSERS(Name, T, Binary, kBinary)                          \
  RADIX_PARSERS(Name, T, Octal, kOctal)                            \
  RADIX_PARSERS(Name, T, Hex, kHexadecimal)                        \
  T Name##FromText(RuntimeText* text, RuntimeObject* locale) {     \
    return FromDecimalText<T>(Api::kText, text, locale);           \
  }                                                                \
  T Name##FromString(stringStorage* text, RuntimeObject* locale) { \
    return FromDecimalString<T>(text, locale);                     \
  }                                                                \
  T Name##Parse(RuntimeText* text, RuntimeObject* locale) { return ParseLenient<T>(text, locale); }

#define WIDE_INTEGER_PARSERS(Name, T)                                                             \
  INTEGER_PARSERS(Name, T)                                                                        \
  T Name##FromStringNoLocale(stringStorage* text) { return FromDecimalString<T>(text, nullptr); } \
  T Name##FromStringParse(stringStorage* text) {                                                  \
    return ParseLenient<T>(ArgumentToReadableText(text), nullptr);                                \
  }

INTEGER_PARSERS(Int8, int8_t)
INTEGER_PARSERS(Int16, int16_t)
INTEGER_PARSERS(Int32, int32_t)
INTEGER_PARSERS(UInt8, uint8_t)
INTEGER_PARSERS(UInt16, uint16_t)
INTEGER_PARSERS(UInt32, uint32_t)
WIDE_INTEGER_PARSERS(Int64, int64_t)
WIDE_INTEGER_PARSERS(UInt64, uint64_t)
WIDE_INTEGER_PARSERS(Integer, int64_t)
WIDE_INTEGER_PARSERS(UInteger, uint64_t)

// The word ends at a zero byte, as in a field that zeros pad.
bool BooleanFromString(stringStorage* text) {
  const string word = TrimSpacesAndTabs(WithBytesIn(kEncodingUTF8, text));
  const std::string_view bytes = word.View();
  return EqualsIgnoringCase(bytes.substr(0, bytes.find('\0')), "True");
}
