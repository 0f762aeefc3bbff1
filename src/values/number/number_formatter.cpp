/*
 * Formats and parses numbers with ICU for one locale, of which a formatter object keeps just the
 * name. Each call opens an ICU handle of its own, so calls share no ICU state. Signed and Double
 * parsing returns the number ICU computes. Unsigned and currency parsing takes ICU's decimal text
 * from ParseDecimal instead, turns it into an integer with ScaledMagnitude, and then applies the
 * sign and the limits of the type itself.
 */
#include "values/number/number_formatter.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/bytes.h"
#include "core/exception/raise.h"
#include "core/text/icu_handles.h"
#include "core/text/text_buffer.h"
#include "values/locale/locale.h"
#include "values/number/currency.h"

namespace vell {
namespace {

// As a length, this tells ICU to read up to the first zero unit, so a zero inside a pattern or
// text ends it there.
constexpr int32_t kZeroTerminated = -1;

NumberFormatHandle OpenStyle(UNumberFormatStyle style, const std::string& localeName,
                             UErrorCode& status) {
  NumberFormatHandle format(unum_open(style, nullptr, 0, localeName.c_str(), nullptr, &status));
  // A warning, such as ICU falling back to another locale's data, is no failure, and the handle is
  // kept. On failure the handle is empty and the reason is in status, so callers may test either.
  if (U_FAILURE(status)) return {};
  unum_setAttribute(format.get(), UNUM_LENIENT_PARSE, 1);
  return format;
}

// The type of number comes from the value or is given, never from the function: ICU's functions
// are objects that only convert to their pointers (core/text/icu.h).
template <typename T>
using FormatFunction = std::type_identity_t<int32_t (*)(const UNumberFormat*, T, UChar*, int32_t,
                                                        UFieldPosition*, UErrorCode*)>;
template <typename T>
using ParseFunction =
    std::type_identity_t<T (*)(const UNumberFormat*, const UChar*, int32_t, int32_t*, UErrorCode*)>;

template <typename T>
TextHandle Format(FormatFunction<T> function, const NumberFormatHandle& format, T value) {
  return TextFromICU([&](UChar* units, int32_t capacity, UErrorCode* status) {
    return function(format.get(), value, units, capacity, nullptr, status);
  });
}

template <typename T>
TextHandle FormatInStyle(FormatFunction<T> function, UNumberFormatStyle style,
                         const std::string& localeName, T value) {
  UErrorCode status = U_ZERO_ERROR;
  const NumberFormatHandle format = OpenStyle(style, localeName, status);
  // The status of a failed opening ends here: the caller sees just the empty Text.
  return format ? Format(function, format, value) : TextHandle();
}

// A refused pattern gives nothing rather than the empty Text, so that callers can tell it from a
// formatted result.
template <typename T>
std::optional<TextHandle> FormatWithPattern(FormatFunction<T> function, const TextHandle& pattern,
                                            const std::string& localeName, T value) {
  UErrorCode status = U_ZERO_ERROR;
  const NumberFormatHandle format(unum_open(UNUM_PATTERN_DECIMAL, pattern.UTF16Buffer(),
                                            kZeroTerminated, localeName.c_str(), nullptr, &status));
  if (U_FAILURE(status)) return std::nullopt;
  return Format(function, format, value);
}

// T has to be named in the call, as no argument can settle it. One status serves both the opening
// and the reading: if the opening fails, the value stays 0 and the status says why.
template <typename T>
ParsedNumber<T> Parse(ParseFunction<T> function, UNumberFormatStyle style,
                      const std::string& localeName, const TextHandle& text) {
  ParsedNumber<T> parsed;
  if (const NumberFormatHandle format = OpenStyle(style, localeName, parsed.status)) {
    parsed.value =
        function(format.get(), text.UTF16Buffer(), kZeroTerminated, nullptr, &parsed.status);
  }
  return parsed;
}

// A number in ICU's decimal notation, such as 12.5, -1 or 1.5E+19, without its sign, times 10 to
// the power `places`. The digits beyond are dropped, or rounded half away from zero with `round`.
// Nothing when it needs more than 64 bits; 0 for what is no number.
std::optional<uint64_t> ScaledMagnitude(std::string_view number, int64_t places, bool round) {
  constexpr uint64_t kLargest = std::numeric_limits<uint64_t>::max();
  // The sign is dropped here, so callers look for it in the text themselves and negate the result.
  if (number.starts_with('-')) number.remove_prefix(1);
  if (number.starts_with("Infinity")) return std::nullopt;

  // Without an exponent, the search gives npos. Cut down to the size, it makes the mantissa the
  // whole text and leaves the exponent empty.
  const size_t letter = std::min(number.find_first_of("Ee"), number.size());
  const std::string_view mantissa = number.substr(0, letter);
  std::string_view exponentText = number.substr(std::min(letter + 1, number.size()));
  const bool negativeExponent = exponentText.starts_with('-');
  if (negativeExponent || exponentText.starts_with('+')) exponentText.remove_prefix(1);
  // Beyond this many places every whole part is either 0 or too large.
  constexpr int64_t kFarthestPlace = 1024;
  int64_t exponent = 0;
  for (const char digit : exponentText) {
    if (!IsASCIIDigit(static_cast<uint8_t>(digit))) break;
    // Held down at each digit rather than after the loop, so that a long exponent can't overflow:
    // E+99999 stays at 1024. This also bounds the work of the digit loop below for a zero with a
    // huge exponent.
    exponent = std::min(exponent * 10 + (digit - '0'), kFarthestPlace);
  }

  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  // Counts the digits of the mantissa as if the point weren't there, and gives 0 on either side of
  // them. In 12.5 the point is at 2, so place 2 reads the 5 behind it and place 3 reads 0.
  const auto digitAt = [&](int64_t place) {
    if (place < 0) return '0';
    const size_t at = static_cast<size_t>(place) + (static_cast<size_t>(place) < point ? 0 : 1);
    return at < mantissa.size() ? mantissa[at] : '0';
  };
  // How many digits stand before the point once it has been moved. For 12.5 with 4 places that is
  // 2 + 0 + 4 = 6, which gives 125000; for 1.5E+19 with none it is 1 + 19 = 20. It is negative for
  // small numbers such as 5E-6 with 4 places, where it is -1.
  const int64_t wholePlaces =
      static_cast<int64_t>(point) + (negativeExponent ? -exponent : exponent) + places;
  uint64_t magnitude = 0;
  for (int64_t place = 0; place < wholePlaces; ++place) {
    const char digit = digitAt(place);
    // Text such as NaN ends here at its first letter.
    if (!IsASCIIDigit(static_cast<uint8_t>(digit))) return 0;
    const auto value = static_cast<uint64_t>(digit - '0');
    // Tested before multiplying, because unsigned arithmetic would wrap unnoticed. After
    // 1844674407370955161 a 5 still fits and gives the largest value, while a 6 doesn't.
    if (magnitude > (kLargest - value) / 10) return std::nullopt;
    magnitude = magnitude * 10 + value;
  }
  // The first dropped digit alone decides: 12.34565 with 4 places has the whole digits 123456 and
  // then a 5, so it becomes 123457. For 5E-6 this reads place -1, which is 0, so nothing is
  // rounded up.
  const char next = digitAt(wholePlaces);
  if (round && next >= '5' && next <= '9') {
    if (magnitude == kLargest) return std::nullopt;
    ++magnitude;
  }
  return magnitude;
}

// The number that ICU reads, in its decimal notation, with the status of the reading.
std::string ParseDecimal(const NumberFormatHandle& format, const TextHandle& text,
                         UErrorCode& status) {
  std::string number(32, '\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Cleared on each pass, since ICU functions do nothing when they are handed a failed status.
    status = U_ZERO_ERROR;
    const int32_t length =
        unum_parseDecimal(format.get(), text.UTF16Buffer(), kZeroTerminated, nullptr, number.data(),
                          static_cast<int32_t>(number.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR) {
      // A negative length becomes the empty string; cast as it is, it would ask for an enormous
      // size.
      number.resize(static_cast<size_t>(std::max(length, 0)));
      break;
    }
    // On overflow ICU returns the length it needs, so the second pass has room for all of it and a
    // terminator.
    number.assign(static_cast<size_t>(length) + 1, '\0');
  }
  return number;
}

}  // namespace

template <typename T>
T ParsedNumber<T>::ValueOrRaise() const {
  // Warnings count as success and raise nothing.
  if (U_SUCCESS(status)) return value;
  RaiseFrameworkException(RuntimeExceptionClass, TextFromUTF8(u_errorName(status)));
  return 0;
}

// The member is defined in this source file, so other files can link it just for the types
// instantiated here.
template struct ParsedNumber<int64_t>;
template struct ParsedNumber<uint64_t>;
template struct ParsedNumber<double>;

std::optional<NumberFormatterImp> NumberFormatterImp::For(RuntimeObject* locale) {
  const VellLocaleImp* imp = GetLocaleImp(locale);
  if (!imp) return std::nullopt;
  // The formatter holds its own string and doesn't depend on the locale object afterwards.
  return NumberFormatterImp(imp->ICUName());
}

TextHandle NumberFormatterImp::FormatInt64(int64_t value) const {
  return FormatInStyle(unum_formatInt64, UNUM_DECIMAL, mLocaleName, value);
}

TextHandle NumberFormatterImp::FormatDouble(double value) const {
  return FormatInStyle(unum_formatDouble, UNUM_DECIMAL, mLocaleName, value);
}

// As a decimal, since a Double would lose the cents of the largest amounts.
TextHandle NumberFormatterImp::FormatCurrency(int64_t value) const {
  UErrorCode status = U_ZERO_ERROR;
  const NumberFormatHandle format = OpenStyle(UNUM_CURRENCY, mLocaleName, status);
  if (!format) return {};
  const std::string amount = FormatCurrencyNoLocale(value);
  // The inner status hides the outer one, which belongs to the opening alone.
  return TextFromICU([&](UChar* units, int32_t capacity, UErrorCode* status) {
    return unum_formatDecimal(format.get(), amount.c_str(), static_cast<int32_t>(amount.size()),
                              units, capacity, nullptr, status);
  });
}

std::optional<TextHandle> NumberFormatterImp::FormatInt64WithPattern(
    int64_t value, const TextHandle& pattern) const {
  return FormatWithPattern(unum_formatInt64, pattern, mLocaleName, value);
}

std::optional<TextHandle> NumberFormatterImp::FormatDoubleWithPattern(
    double value, const TextHandle& pattern) const {
  return FormatWithPattern(unum_formatDouble, pattern, mLocaleName, value);
}

ParsedNumber<int64_t> NumberFormatterImp::ParseInt64(const TextHandle& text) const {
  return Parse<int64_t>(unum_parseInt64, UNUM_DECIMAL, mLocaleName, text);
}

ParsedNumber<uint64_t> NumberFormatterImp::ParseUInt64(const TextHandle& text) const {
  ParsedNumber<uint64_t> parsed;
  const NumberFormatHandle format = OpenStyle(UNUM_DECIMAL, mLocaleName, parsed.status);
  if (!format) return parsed;
  const std::string number = ParseDecimal(format, text, parsed.status);
  if (U_FAILURE(parsed.status)) return parsed;
  // As the signed parse does, a negative number ends at the smallest Int64, and a number beyond
  // the range is an error that still gives the nearest end of it.
  const bool negative = number.starts_with('-');
  const uint64_t largest = negative ? uint64_t{1} << 63 : std::numeric_limits<uint64_t>::max();
  // No rounding, so 12.9 gives 12 and -0.5 gives 0.
  const std::optional<uint64_t> magnitude = ScaledMagnitude(number, 0, false);
  if (!magnitude || *magnitude > largest) parsed.status = U_INVALID_FORMAT_ERROR;
  const uint64_t kept = std::min(magnitude.value_or(largest), largest);
  // Unsigned subtraction wraps to the two's complement bits: -1 gives 18446744073709551615.
  parsed.value = negative ? 0 - kept : kept;
  return parsed;
}

ParsedNumber<double> NumberFormatterImp::ParseDouble(const TextHandle& text) const {
  return Parse<double>(unum_parseDouble, UNUM_DECIMAL, mLocaleName, text);
}

// Rounded to ten-thousandths as a Double amount would be, and held at the ends of the range.
ParsedNumber<int64_t> NumberFormatterImp::ParseCurrency(const TextHandle& text) const {
  ParsedNumber<int64_t> parsed;
  const NumberFormatHandle format = OpenStyle(UNUM_CURRENCY, mLocaleName, parsed.status);
  if (!format) return parsed;
  const std::string number = ParseDecimal(format, text, parsed.status);
  if (U_FAILURE(parsed.status)) return parsed;
  const bool negative = number.starts_with('-');
  // The negative side reaches one further than the positive: 9223372036854775808 against
  // 9223372036854775807.
  const uint64_t largest = negative ? uint64_t{1} << 63 : std::numeric_limits<int64_t>::max();
  constexpr int64_t kDecimalPlaces = 4;
  // An amount too large for 64 bits comes back as nothing and is replaced by the limit. Unlike in
  // ParseUInt64, the status stays a success.
  const uint64_t kept =
      std::min(ScaledMagnitude(number, kDecimalPlaces, true).value_or(largest), largest);
  // Negated while unsigned, since the magnitude of the smallest Int64 has no positive Int64. -1.5
  // has the magnitude 15000 and gives -15000.
  parsed.value = static_cast<int64_t>(negative ? 0 - kept : kept);
  return parsed;
}

}  // namespace vell
