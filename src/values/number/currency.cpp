#include "values/number/currency.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/exception/raise.h"
#include "core/text/text_string.h"
#include "values/locale/locale.h"
#include "values/number/conversion_api.h"
#include "values/number/digits.h"
#include "values/number/number_formatter.h"
#include "vell/number.h"

namespace vell {
namespace {

constexpr size_t kDecimals = 4;
constexpr uint64_t kScale = kCurrencyScale;
constexpr uint64_t kLargestAmount = std::numeric_limits<int64_t>::max();

// The amount without its sign. One that is too large comes out above kLargestAmount.
uint64_t Magnitude(std::string_view whole, std::string_view decimals) {
  constexpr uint64_t kTooManyUnits = kLargestAmount / kScale + 1;
  uint64_t amount = 0;
  for (const char digit : whole) {
    amount = std::min(amount * 10 + static_cast<uint64_t>(digit - '0'), kTooManyUnits);
  }
  for (size_t i = 0; i < kDecimals; ++i) {
    amount = amount * 10 + (i < decimals.size() ? static_cast<uint64_t>(decimals[i] - '0') : 0);
  }
  return amount;
}

TextHandle ToText(int64_t value, RuntimeObject* locale) {
  if (IsNilOrRawLocale(locale)) return TextFromUTF8(FormatCurrencyNoLocale(value));
  const auto formatter = NumberFormatterImp::For(locale);
  return formatter ? formatter->FormatCurrency(value) : TextHandle();
}

// Nothing when a text read without a locale is not an amount; every other failure has been raised.
std::optional<int64_t> FromText(const TextHandle& text, RuntimeObject* locale) {
  if (locale) {
    const auto formatter = NumberFormatterImp::For(locale);
    return formatter ? formatter->ParseCurrency(text).ValueOrRaise() : 0;
  }
  const std::optional<std::string> bytes = UTF8OrRaise(text);
  if (!bytes) return 0;
  const ParsedCurrency parsed = ParseCurrency(bytes->c_str());
  return parsed.ok ? std::optional(parsed.value) : std::nullopt;
}

}  // namespace

ParsedCurrency ParseCurrency(std::string_view text) {
  SkipBlanks(text);
  const bool negative = Take(text, '-');
  const std::string_view whole = TakeDecimalDigits(text);
  const bool hasPoint = Take(text, '.');
  const std::string_view decimals = TakeDecimalDigits(text);

  const uint64_t magnitude = Magnitude(whole, decimals);
  const auto value = static_cast<int64_t>(std::min(magnitude, kLargestAmount));
  const bool hasDigits = !(hasPoint ? decimals : whole).empty();
  return {.value = negative ? -value : value,
          .ok = text.empty() && hasDigits && decimals.size() <= kDecimals &&
                magnitude <= kLargestAmount};
}

std::string FormatCurrencyNoLocale(int64_t value) {
  const auto bits = static_cast<uint64_t>(value);
  const uint64_t magnitude = value < 0 ? 0 - bits : bits;
  std::string text = value < 0 ? "-" : "";
  text += std::to_string(magnitude / kScale);
  if (magnitude % kScale == 0) return text;

  // The added 1 keeps the leading zeros of the decimals, and the point then takes its place.
  std::string decimals = std::to_string(kScale + magnitude % kScale);
  decimals.front() = '.';
  return text.append(decimals, 0, decimals.find_last_not_of('0') + 1);
}

}  // namespace vell

using namespace vell;

RuntimeText* Currency_ToText(int64_t value, RuntimeObject* locale) {
  return ToText(value, locale).Release();
}

stringStorage* Currency_ToString(int64_t value, RuntimeObject* locale) {
  return StringFromText(ToText(value, ResolveLocale(locale).Get())).Release();
}

stringStorage* Currency_ToStringNoLocale(int64_t value) {
  return Currency_ToString(value, nullptr);
}

int64_t Currency_FromText(RuntimeText* text, RuntimeObject* locale) {
  if (!text) {
    RaiseInvalidArgument(Api::kText, "Empty text values are not valid currency.");
    return 0;
  }
  if (const auto value = FromText(text, locale)) return *value;
  RaiseBadData(Api::kText, "The text is not a valid currency.");
  return 0;
}

int64_t Currency_FromString(stringStorage* text, RuntimeObject* locale) {
  if (StringRef(text).IsEmpty()) {
    RaiseInvalidArgument(Api::kString, "Empty string values are not valid currency.");
    return 0;
  }
  if (const auto value = FromText(ArgumentToText(text), ResolveLocale(locale).Get())) return *value;
  RaiseExceptionWithMessage(InvalidArgumentExceptionClass,
                            string(text) + string(" is not a valid currency.", kEncodingASCII));
  return 0;
}

int64_t Currency_FromStringNoLocale(stringStorage* text) {
  return Currency_FromString(text, nullptr);
}
