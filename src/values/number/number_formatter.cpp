#include "values/number/number_formatter.h"

#include <type_traits>

#include "core/exception/raise.h"
#include "core/text/icu_handles.h"
#include "core/text/text_buffer.h"
#include "values/locale/locale.h"
#include "vell/arithmetic.h"

namespace vell {
namespace {

constexpr int32_t kZeroTerminated = -1;

NumberFormatHandle OpenStyle(UNumberFormatStyle style, const std::string& localeName,
                             UErrorCode& status) {
  NumberFormatHandle format(unum_open(style, nullptr, 0, localeName.c_str(), nullptr, &status));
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
  return format ? Format(function, format, value) : TextHandle();
}

template <typename T>
std::optional<TextHandle> FormatWithPattern(FormatFunction<T> function, const TextHandle& pattern,
                                            const std::string& localeName, T value) {
  UErrorCode status = U_ZERO_ERROR;
  const NumberFormatHandle format(unum_open(UNUM_PATTERN_DECIMAL, pattern.UTF16Buffer(),
                                            kZeroTerminated, localeName.c_str(), nullptr, &status));
  if (U_FAILURE(status)) return std::nullopt;
  return Format(function, format, value);
}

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

}  // namespace

template <typename T>
T ParsedNumber<T>::ValueOrRaise() const {
  if (U_SUCCESS(status)) return value;
  RaiseFrameworkException(RuntimeExceptionClass, TextFromUTF8(u_errorName(status)));
  return 0;
}

template struct ParsedNumber<int64_t>;
template struct ParsedNumber<double>;

std::optional<NumberFormatterImp> NumberFormatterImp::For(RuntimeObject* locale) {
  const VellLocaleImp* imp = GetLocaleImp(locale);
  if (!imp) return std::nullopt;
  return NumberFormatterImp(imp->ICUName());
}

TextHandle NumberFormatterImp::FormatInt64(int64_t value) const {
  return FormatInStyle(unum_formatInt64, UNUM_DECIMAL, mLocaleName, value);
}

TextHandle NumberFormatterImp::FormatDouble(double value) const {
  return FormatInStyle(unum_formatDouble, UNUM_DECIMAL, mLocaleName, value);
}

TextHandle NumberFormatterImp::FormatCurrency(int64_t value) const {
  return FormatInStyle(unum_formatDouble, UNUM_CURRENCY, mLocaleName,
                       RuntimeCvtCurrencyToReal64(value));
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

ParsedNumber<double> NumberFormatterImp::ParseDouble(const TextHandle& text) const {
  return Parse<double>(unum_parseDouble, UNUM_DECIMAL, mLocaleName, text);
}

ParsedNumber<int64_t> NumberFormatterImp::ParseCurrency(const TextHandle& text) const {
  const ParsedNumber<double> amount =
      Parse<double>(unum_parseDouble, UNUM_CURRENCY, mLocaleName, text);
  return {RuntimeCvtReal64ToCurrency(amount.value), amount.status};
}

}  // namespace vell
