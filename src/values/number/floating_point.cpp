#include <cmath>
#include <string>

#include "base/c_locale.h"
#include "core/exception/raise.h"
#include "core/text/text_string.h"
#include "values/locale/locale.h"
#include "values/number/conversion_api.h"
#include "values/number/digits.h"
#include "values/number/number_format.h"
#include "values/number/number_formatter.h"
#include "vell/number.h"

namespace vell {
namespace {

TextHandle ToText(RuntimeObject* locale, double value) {
  if (!locale) return FormatText("%f", value);
  const auto formatter = NumberFormatterImp::For(locale);
  return formatter ? formatter->FormatDouble(value) : TextHandle();
}

// Unlike a Double, a Single treats the raw locale as none at all.
TextHandle SingleToText(RuntimeObject* locale, float value) {
  return ToText(IsNilOrRawLocale(locale) ? nullptr : locale, value);
}

bool CheckPatternArguments(Api api, RuntimeObject* locale, bool patternIsEmpty) {
  if (!locale) {
    RaiseInvalidArgument(api, kNilLocaleMessage);
    return false;
  }
  if (patternIsEmpty) RaiseInvalidArgument(api, "Format cannot be empty.");
  return !patternIsEmpty;
}

TextHandle FormatWithPattern(Api api, RuntimeObject* locale, const TextHandle& pattern,
                             double value) {
  const auto formatter = NumberFormatterImp::For(locale);
  if (!formatter) return {};
  if (const auto text = formatter->FormatDoubleWithPattern(value, pattern)) return *text;
  RaiseInvalidArgument(api, kBadPatternMessage);
  return {};
}

TextHandle ToTextWithPattern(RuntimeObject* locale, const TextHandle& pattern, double value) {
  if (!CheckPatternArguments(Api::kText, locale, pattern.IsEmpty())) return {};
  return FormatWithPattern(Api::kText, locale, pattern, value);
}

double ReadWithoutLocale(const TextHandle& text) {
  const std::optional<std::string> bytes = UTF8OrRaise(text);
  return bytes ? NoLocale::Strtod(bytes->c_str()) : 0;
}

double FromText(const TextHandle& text, RuntimeObject* locale, const char* typeName) {
  if (!text) {
    RaiseInvalidArgument(Api::kText, FormatText("Empty text values are not valid %s.", typeName));
    return 0;
  }
  if (!locale) return ReadWithoutLocale(text);
  const auto formatter = NumberFormatterImp::For(locale);
  return formatter ? formatter->ParseDouble(text).ValueOrRaise() : 0;
}

double ParseLenient(const TextHandle& text, RuntimeObject* locale) {
  if (!text) return 0;
  if (locale) {
    const auto formatter = NumberFormatterImp::For(locale);
    return formatter ? formatter->ParseDouble(text).value : 0;
  }
  const std::string bytes = TextToUTF8(text);
  std::string_view rest = bytes;
  SkipBlanks(rest);
  if (const auto radix = ReadRadixPrefix(rest))
    return static_cast<double>(ReadDigits(rest, *radix));
  return NoLocale::Strtod(bytes.c_str());
}

}  // namespace
}  // namespace vell

using namespace vell;

stringStorage* Double_ToString(RuntimeObject* locale, double value) {
  const ObjectHandle resolved = ResolveLocale(locale);
  if (IsNilOrRawLocale(resolved.Get())) return DoubleToString(value).Release();
  return StringFromText(ToText(resolved.Get(), value)).Release();
}

RuntimeText* Double_ToText(RuntimeObject* locale, double value) {
  return ToText(locale, value).Release();
}

stringStorage* Double_ToStringWithFormat(RuntimeObject* locale, stringStorage* pattern,
                                         double value) {
  if (!CheckPatternArguments(Api::kString, locale, StringRef(pattern).IsEmpty())) return nullptr;
  const ObjectHandle resolved = ResolveLocale(locale);
  if (!resolved) {
    RaiseFrameworkException(RuntimeExceptionClass, "Formatter could not be initialized.");
    return nullptr;
  }
  const TextHandle text =
      FormatWithPattern(Api::kString, resolved.Get(), ArgumentToText(pattern), value);
  return StringFromText(text).Release();
}

RuntimeText* Double_ToTextWithFormat(RuntimeObject* locale, RuntimeText* pattern, double value) {
  return ToTextWithPattern(locale, pattern, value).Release();
}

double Double_FromString(stringStorage* text, RuntimeObject* locale) {
  if (StringRef(text).IsEmpty()) {
    RaiseInvalidArgument(Api::kString, "Empty string values are not valid doubles.");
    return 0;
  }
  // The characters decide, since a String of UTF-16 or UTF-32 may begin with a zero byte.
  const TextHandle characters = ArgumentToReadableText(text);
  if (characters.Units().size() >= 2 && characters.Units().front() == u'&') {
    return ParseLenient(characters, nullptr);
  }
  const ObjectHandle resolved = ResolveLocale(locale);
  return resolved ? ParseLenient(characters, resolved.Get()) : ReadWithoutLocale(characters);
}

double Double_FromStringNoLocale(stringStorage* text) { return Double_FromString(text, nullptr); }

double Double_FromText(RuntimeText* text, RuntimeObject* locale) {
  return FromText(text, locale, "doubles");
}

double Double_Parse(RuntimeText* text, RuntimeObject* locale) { return ParseLenient(text, locale); }

double Double_StringParse(stringStorage* text) {
  return ParseLenient(ArgumentToReadableText(text), nullptr);
}

bool Double_IsInf(double value) { return std::isinf(value); }
bool Double_IsNaN(double value) { return std::isnan(value); }

stringStorage* Single_ToString(RuntimeObject* locale, float value) {
  return StringFromText(SingleToText(ResolveLocale(locale).Get(), value)).Release();
}

RuntimeText* Single_ToText(RuntimeObject* locale, float value) {
  return SingleToText(locale, value).Release();
}

stringStorage* Single_ToStringWithFormat(RuntimeObject* locale, stringStorage* pattern,
                                         float value) {
  if (!CheckPatternArguments(Api::kString, locale, StringRef(pattern).IsEmpty())) return nullptr;
  const TextHandle text =
      ToTextWithPattern(ResolveLocale(locale).Get(), ArgumentToText(pattern), value);
  return StringFromText(text).Release();
}

RuntimeText* Single_ToTextWithFormat(RuntimeObject* locale, RuntimeText* pattern, float value) {
  return Double_ToTextWithFormat(locale, pattern, value);
}

float Single_FromString(stringStorage* text, RuntimeObject* locale) {
  if (StringRef(text).IsEmpty()) {
    RaiseInvalidArgument(Api::kString, "Empty string values are not valid singles.");
    return 0;
  }
  return Single_FromText(ArgumentToReadableText(text).Get(), ResolveLocale(locale).Get());
}

float Single_FromStringNoLocale(stringStorage* text) { return Single_FromString(text, nullptr); }

float Single_FromText(RuntimeText* text, RuntimeObject* locale) {
  return static_cast<float>(FromText(text, locale, "singles"));
}

float Single_Parse(RuntimeText* text, RuntimeObject* locale) {
  return static_cast<float>(Double_Parse(text, locale));
}

float Single_StringParse(stringStorage* text) {
  return static_cast<float>(Double_StringParse(text));
}

bool Single_IsInf(float value) { return std::isinf(value); }
bool Single_IsNaN(float value) { return std::isnan(value); }
