// The operations on Text as the language sees them: argument checks, Locale objects and arrays.

#include <optional>
#include <vector>

#include "core/exception/raise.h"
#include "core/text/text_compare.h"
#include "core/text/text_edit.h"
#include "core/text/text_iterators.h"
#include "values/array/array.h"
#include "values/locale/locale.h"
#include "vell/text.h"

namespace vell {
namespace {

void RaiseInvalidArgument(const TextHandle& message) {
  RaiseFrameworkException(FrameworkInvalidArgumentExceptionClass, message);
}

std::optional<TextCompareOptions> OptionsOrRaise(int64_t value, RuntimeObject* locale) {
  if (!GetLocaleImp(locale)) return std::nullopt;
  std::optional<TextCompareOptions> options = MakeTextCompareOptions(value, locale);
  if (!options) RaiseInvalidArgument("Options specified are invalid");
  return options;
}

// The Text that a function looks for, with the names by which a message calls the two.
struct Sought {
  RuntimeText* text;
  const char* function;
  const char* parameter;
};

std::optional<TextCompareOptions> SearchOptionsOrRaise(int64_t value, RuntimeObject* locale,
                                                       const Sought& sought) {
  std::optional<TextCompareOptions> options = OptionsOrRaise(value, locale);
  if (!options || sought.text) return options;
  RaiseInvalidArgument(FormatText("The %s function's '%s' argument cannot be an empty text value",
                                  sought.function, sought.parameter));
  return std::nullopt;
}

bool HoldsRangeOrRaise(RuntimeText* text, int64_t start, int64_t count) {
  if (start >= 0 && count >= 0 && count <= TextLength(text) - start) return true;
  RaiseOutOfBoundsException();
  return false;
}

RuntimeText* MapCase(TextHandle (*map)(const TextHandle&, const char*), RuntimeText* text,
                     RuntimeObject* locale) {
  return GetLocaleImp(locale) ? map(text, LocaleIDForICU(locale)).Release() : nullptr;
}

}  // namespace
}  // namespace vell

using namespace vell;

int32_t RuntimeCompareText(RuntimeText* a, RuntimeText* b) { return TextCompare(a, b); }

int32_t RuntimeCompareTextWithOptions(RuntimeText* a, RuntimeText* b, int64_t options,
                                      RuntimeObject* locale) {
  if (a == b) return 0;
  const auto settings = OptionsOrRaise(options, locale);
  return settings ? TextCompare(a, b, *settings) : 0;
}

bool RuntimeTextEquals(RuntimeText* a, RuntimeText* b) {
  return TextEquals(a, b, /*caseSensitive=*/false);
}

bool RuntimeTextBeginsWith(RuntimeText* text, RuntimeText* other, int64_t options,
                           RuntimeObject* locale) {
  const auto settings = SearchOptionsOrRaise(options, locale, {other, "BeginsWith", "other"});
  return settings && TextBeginsWith(text, other, *settings);
}

bool RuntimeTextEndsWith(RuntimeText* text, RuntimeText* other, int64_t options,
                         RuntimeObject* locale) {
  const auto settings = SearchOptionsOrRaise(options, locale, {other, "EndsWith", "other"});
  return settings && TextEndsWith(text, other, *settings);
}

int64_t RuntimeTextIndexOf(RuntimeText* text, int64_t start, RuntimeText* other, int64_t options,
                           RuntimeObject* locale) {
  if (start < 0) {
    RaiseFrameworkException(OutOfBoundsExceptionClass, "startPosition cannot be < 0");
    return -1;
  }
  if (start > TextLength(text)) {
    RaiseFrameworkException(OutOfBoundsExceptionClass,
                            "startPosition cannot be greater than the text length");
    return -1;
  }
  const auto settings = SearchOptionsOrRaise(options, locale, {other, "IndexOf", "other"});
  return settings ? TextIndexOf(text, other, start, *settings) : -1;
}

int64_t RuntimeTextFind(RuntimeText* text, RuntimeText* other, int64_t start) {
  return HoldsRangeOrRaise(text, start, 0) ? TextIndexOf(text, other, start) : -1;
}

RuntimeText* RuntimeTextLeft(RuntimeText* text, int64_t count) {
  return HoldsRangeOrRaise(text, 0, count) ? TextLeft(text, count).Release() : nullptr;
}

RuntimeText* RuntimeTextRight(RuntimeText* text, int64_t count) {
  return HoldsRangeOrRaise(text, 0, count) ? TextRight(text, count).Release() : nullptr;
}

RuntimeText* RuntimeTextMid2(RuntimeText* text, int64_t start) {
  return HoldsRangeOrRaise(text, start, 0) ? TextMid(text, start).Release() : nullptr;
}

RuntimeText* RuntimeTextMid3(RuntimeText* text, int64_t start, int64_t length) {
  return HoldsRangeOrRaise(text, start, length) ? TextMid(text, start, length).Release() : nullptr;
}

RuntimeText* RuntimeTextLCase(RuntimeText* text, RuntimeObject* locale) {
  return MapCase(TextToLower, text, locale);
}

RuntimeText* RuntimeTextUCase(RuntimeText* text, RuntimeObject* locale) {
  return MapCase(TextToUpper, text, locale);
}

RuntimeText* RuntimeTextTitleCase(RuntimeText* text, RuntimeObject* locale) {
  return MapCase(TextToTitle, text, locale);
}

RuntimeArray* RuntimeTextSplit(RuntimeText* text, RuntimeText* separator, int64_t options,
                               RuntimeObject* locale) {
  const auto settings = SearchOptionsOrRaise(options, locale, {separator, "Split", "separator"});
  if (!settings) return nullptr;
  return RaisingIfOutOfMemory(
      [&] { return MakeArray(TextSplit(text, separator, *settings)).Release(); });
}

RuntimeArray* RuntimeTextSplitChars(RuntimeText* text) {
  return RaisingIfOutOfMemory([text] {
    std::vector<TextHandle> characters;
    for (TextCharacterIterator walk(text); !walk.AtEnd(); walk.Advance()) {
      characters.push_back(walk.Current());
    }
    return MakeArray(characters).Release();
  });
}

RuntimeText* RuntimeTextJoin(RuntimeArray* parts, RuntimeText* separator) {
  if (!parts) {
    RaiseInvalidArgument("Array cannot be Nil");
    return nullptr;
  }
  if (DimensionsOf(parts) != 1) {
    RaiseInvalidArgument("Array must be 1-dimensional");
    return nullptr;
  }
  return RaisingIfOutOfMemory(
      [&] { return TextJoin(ArrayToVector<TextHandle>(parts), separator).Release(); });
}

RuntimeText* RuntimeTextReplace(RuntimeText* text, RuntimeText* find, RuntimeText* replacement,
                                int64_t options, RuntimeObject* locale) {
  const auto settings = SearchOptionsOrRaise(options, locale, {find, "Replace", "find"});
  return settings ? TextReplace(text, find, replacement, *settings).Release() : nullptr;
}

RuntimeText* RuntimeTextReplaceAll(RuntimeText* text, RuntimeText* find, RuntimeText* replacement,
                                   int64_t options, RuntimeObject* locale) {
  const auto settings = SearchOptionsOrRaise(options, locale, {find, "ReplaceAll", "find"});
  if (!settings) return nullptr;
  return RaisingIfOutOfMemory(
      [&] { return TextReplaceAll(text, find, replacement, *settings).Release(); });
}

RuntimeText* RuntimeTextLTrim(RuntimeText* text) { return TextLTrim(text).Release(); }
RuntimeText* RuntimeTextRTrim(RuntimeText* text) { return TextRTrim(text).Release(); }
RuntimeText* RuntimeTextTrim(RuntimeText* text) { return TextTrim(text).Release(); }
