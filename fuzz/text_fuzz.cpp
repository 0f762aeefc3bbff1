// Input: a byte of settings, then the Text, what to find and its replacement, parted by "|".

#include <cstdlib>
#include <string_view>

#include "standin/arrays.h"
#include "standin/class_builder.h"
#include "standin/locales.h"
#include "vell/exception.h"
#include "vell/text.h"

namespace {

using namespace standin;

void Require(bool holds) {
  if (!holds) std::abort();
}

// Cuts the input at the next "|" and drops that mark. Without one, the field is all that is left,
// and the min keeps remove_prefix within the input. So "a|b" gives "a", "b" and then an empty
// field.
Text NextField(std::string_view& input) {
  const std::string_view field = input.substr(0, input.find('|'));
  input.remove_prefix(std::min(field.size() + 1, input.size()));
  return Own(RuntimeTextFromOldString(Str(field)));
}

void CheckCharacters(const Text& text, int64_t cut) {
  const auto characters = Own(RuntimeTextSplitChars(text));
  const int64_t length = RuntimeTextLen(text);
  // The upper bound is the last index, so an empty text needs -1 here.
  Require(RuntimeUBound(characters) + 1 == length);
  Require(Take(RuntimeTextJoin(characters, nullptr)) == Bytes(text));

  // Brings the cut into 0 to length, both ends included: 31 becomes 1 for a length of 4. The added
  // 1 also avoids dividing by zero for an empty text.
  cut %= length + 1;
  const std::string rest = Take(RuntimeTextMid2(text, cut));
  Require(Take(RuntimeTextLeft(text, cut)) + rest == Bytes(text));
  Require(Take(RuntimeTextRight(text, length - cut)) == rest);
}

void CheckSearch(const Text& text, const Text& find, const Text& replacement, int64_t options,
                 RuntimeObject* locale) {
  const auto pieces = Own(RuntimeTextSplit(text, find, options, locale));
  Require(Take(RuntimeTextJoin(pieces, replacement)) ==
          Take(RuntimeTextReplaceAll(text, find, replacement, options, locale)));

  const int64_t position = RuntimeTextIndexOf(text, 0, find, options, locale);
  // A match exists exactly when splitting gives more than one piece, and the first piece is then
  // the text before the match.
  Require((position >= 0) == (RuntimeUBound(pieces) > 0));
  if (position >= 0) Require(Take(RuntimeTextLeft(text, position)) == Strings(pieces).front());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StandinBindClasses();
  if (size == 0) return 0;
  constexpr const char* kLocales[] = {"en_US", "tr_TR", "cs_CZ", "ja_JP"};
  const int64_t options = data[0] & 1;
  // Bit 0 holds the options, bits 1 and 2 the locale, and the upper five bits the cut. A first
  // byte of 29 gives option 1, cs_CZ and a cut at 3.
  const Object locale = NewLocale(kLocales[data[0] >> 1 & 3]);

  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const Text text = NextField(input);
  const Text find = NextField(input);
  const Text replacement = NextField(input);

  CheckCharacters(text, data[0] >> 3);
  if (find) CheckSearch(text, find, replacement, options, locale);
  RuntimeCompareTextWithOptions(text, find, options, locale);
  for (const auto map : {RuntimeTextLCase, RuntimeTextUCase, RuntimeTextTitleCase}) {
    Own(map(text, locale));
  }
  Own(RuntimeTextTrim(text));
  // No call above may raise, whatever the input, so an exception still pending here ends the run.
  Require(!RuntimeGetCurrentException());
  return 0;
}
