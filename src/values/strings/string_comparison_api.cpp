// The String methods that take comparison options, and may compare as Text does.
#include <optional>

#include "core/encoding/character_tables.h"
#include "core/encoding/conversion.h"
#include "core/encoding/text_encoding.h"
#include "core/exception/raise.h"
#include "core/string/string_functions.h"
#include "core/text/text_compare.h"
#include "values/locale/locale.h"
#include "vell/string_functions.h"
#include "vell/text.h"

namespace vell {
namespace {

constexpr int64_t kNotFound = -1;

// Bytes that are no UTF-8 become replacement characters: read as no text at all, they would begin,
// end and be found in every String, and make Strings that differ compare equal.
TextHandle TextOf(stringStorage* text) {
  ErrorOr<TextHandle> read =
      UTF8Encoding().ConvertDataToText(string(text).ToUTF8().View(), Lossy::kYes);
  return read.HasValue() ? std::move(read.Value()) : TextHandle();
}

// Calls a Text entry point with the two Strings and the framework's side of a classic Locale.
template <typename Result>
Result Collate(Result (*function)(RuntimeText*, RuntimeText*, int64_t, RuntimeObject*),
               stringStorage* text, stringStorage* value, int64_t options, RuntimeObject* locale) {
  return function(TextOf(text).Get(), TextOf(value).Get(), options,
                  GetLocaleImpProperty(locale).Get());
}

enum class End { kFront, kBack };

// Whether `value` equals as many bytes as it has itself, cut from one end of `text`.
bool HasAtEnd(string text, string value, End end, int64_t options) {
  const TextEncodingCode encoding = MakeEncodingsCompatible(text, value);
  const int64_t length = GetStringOps().LenB(value);
  const int64_t start = end == End::kFront ? 0 : GetStringOps().LenB(text) - length;
  if (start < 0) return false;
  // The second byte of a double-byte character can look like an ASCII character.
  if (GetDoubleByteParseTable(encoding) && GetStringOps().CharBoundary(text, start) != start) {
    return false;
  }

  const string piece = text.Mid(start, length);
  if (options == kVellCaseInsensitive) return piece == value;
  return GetStringOps().Compare(piece, value, CaseRule::kExact) == 0;
}

std::optional<TextCompareOptions> OptionsOrRaise(int64_t value) {
  std::optional<TextCompareOptions> options = MakeTextCompareOptions(value, nullptr);
  if (!options) {
    RaiseExceptionWithMessage(InvalidArgumentExceptionClass, "Options specified are invalid");
  }
  return options;
}

// The options of a search, which also needs something to search for.
std::optional<TextCompareOptions> SearchOptionsOrRaise(int64_t value, StringRef other,
                                                       const char* messageIfEmpty) {
  std::optional<TextCompareOptions> options = OptionsOrRaise(value);
  if (!options || !other.IsEmpty()) return options;
  RaiseExceptionWithMessage(InvalidArgumentExceptionClass, messageIfEmpty);
  return std::nullopt;
}

bool StartIsInsideOrRaise(int64_t start, stringStorage* text) {
  if (start >= 0 && start <= StringLen(text)) return true;
  RaiseExceptionWithMessage(OutOfBoundsExceptionClass,
                            start < 0 ? "startPosition cannot be < 0"
                                      : "startPosition cannot be greater than the text length");
  return false;
}

}  // namespace
}  // namespace vell

using namespace vell;

bool StringExtends_BeginsWith(stringStorage* text, stringStorage* value, int64_t options,
                              RuntimeObject* locale) {
  if (locale) return Collate(RuntimeTextBeginsWith, text, value, options, locale);
  return HasAtEnd(string(text), string(value), End::kFront, options);
}

bool StringExtends_EndsWith(stringStorage* text, stringStorage* value, int64_t options,
                            RuntimeObject* locale) {
  if (locale) return Collate(RuntimeTextEndsWith, text, value, options, locale);
  return HasAtEnd(string(text), string(value), End::kBack, options);
}

int64_t StringExtends_Compare(stringStorage* text, stringStorage* value, int64_t options,
                              RuntimeObject* locale) {
  if (locale) return Collate(RuntimeCompareTextWithOptions, text, value, options, locale);
  // Without a locale this is the language's String comparison, which puts Nil first.
  if (options == kVellCaseInsensitive) return RuntimeStringCompare(text, value);
  return StringStrCompare(text, value, options);
}

int64_t StringExtends_IndexOf(stringStorage* text, int64_t start, stringStorage* find,
                              int64_t options, RuntimeObject* locale) {
  if (locale) {
    return RuntimeTextIndexOf(TextOf(text).Get(), start, TextOf(find).Get(), options,
                              GetLocaleImpProperty(locale).Get());
  }
  return options == kVellCaseInsensitive ? inStrZeroBased(start, text, find)
                                         : inStrBZeroBased(start, text, find);
}

bool StringBeginsWith(stringStorage* text, stringStorage* other, int64_t options) {
  const auto rules = SearchOptionsOrRaise(
      options, other, "The BeginsWith function's 'other' argument cannot be an empty string value");
  return rules && TextBeginsWith(TextOf(text), TextOf(other), *rules);
}

bool StringEndsWith(stringStorage* text, stringStorage* other, int64_t options) {
  const auto rules = SearchOptionsOrRaise(
      options, other, "The EndsWith function's 'other' argument cannot be an empty string value");
  return rules && TextEndsWith(TextOf(text), TextOf(other), *rules);
}

int64_t StringCompare(stringStorage* text, stringStorage* other, int64_t options) {
  if (text == other) return 0;
  const auto rules = OptionsOrRaise(options);
  return rules ? TextCompare(TextOf(text), TextOf(other), *rules) : 0;
}

int64_t StringIndexOf(stringStorage* text, stringStorage* other, int64_t options) {
  return StringIndexOfWithStartPosition(text, 0, other, options);
}

int64_t StringIndexOfWithStartPosition(stringStorage* text, int64_t start, stringStorage* other,
                                       int64_t options) {
  if (!StartIsInsideOrRaise(start, text)) return kNotFound;
  const auto rules = SearchOptionsOrRaise(
      options, other, "The IndexOf function's 'other' argument cannot be an empty text value");
  return rules ? TextIndexOf(TextOf(text), TextOf(other), start, *rules) : kNotFound;
}

bool StringContainsNoLocale(stringStorage* text, stringStorage* other, int64_t options) {
  return StringIndexOf(text, other, options) != kNotFound;
}
