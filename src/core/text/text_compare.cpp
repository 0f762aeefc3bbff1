/*
 * Orders, matches and hashes Texts, chiefly by ICU collation. The equality, prefix and suffix
 * tests reduce to TextCompare, while TextCompareAsKeys calls it first and settles its ties by code
 * units. When case is ignored, that tie-break compares the same folded and composed form that
 * TextHash hashes, so a change to one of them must be made to the other.
 */
#include "core/text/text_compare.h"

#include <unicode/stringoptions.h>

#include <random>

#include "base/hash.h"
#include "core/text/collator.h"
#include "core/text/icu.h"
#include "core/text/text_buffer.h"
#include "core/text/text_edit.h"
#include "core/text/text_search.h"

namespace vell {
namespace {

TextHandle Composed(const TextHandle& text) {
  UErrorCode checkStatus = U_ZERO_ERROR;
  const UNormalizer2* nfc = unorm2_getNFCInstance(&checkStatus);
  const UNormalizationCheckResult check =
      unorm2_quickCheck(nfc, text.UTF16Buffer(), text.UnitCount(), &checkStatus);
  // UNORM_MAYBE goes on to the full normalization just as UNORM_NO does. If ICU fails, the Text is
  // used as it stands.
  if (U_FAILURE(checkStatus) || check == UNORM_YES) return text;

  const TextHandle composed = TextFromICU([&](UChar* units, int32_t capacity, UErrorCode* status) {
    return unorm2_normalize(nfc, text.UTF16Buffer(), text.UnitCount(), units, capacity, status);
  });
  return composed ? composed : text;
}

TextHandle Folded(const TextHandle& text) {
  const TextHandle folded = TextFromICU([&](UChar* units, int32_t capacity, UErrorCode* status) {
    return u_strFoldCase(units, capacity, text.UTF16Buffer(), text.UnitCount(), U_FOLD_CASE_DEFAULT,
                         status);
  });
  return folded ? folded : text;
}

}  // namespace

int32_t TextCompare(const TextHandle& a, const TextHandle& b, const TextCompareOptions& options) {
  // Covers two empty Texts as well as a shared record, so at most one side is null below.
  if (a.Get() == b.Get()) return 0;
  if (!a) return -1;
  if (!b) return 1;

  if (const Collator collator(options); collator.Get()) {
    return ucol_strcoll(collator.Get(), a.UTF16Buffer(), a.UnitCount(), b.UTF16Buffer(),
                        b.UnitCount());
  }
  // A locale without a collator falls back to the default one. The second call has the default
  // localeID, so it cannot recurse again.
  if (options.localeID != kDefaultTextLocale) {
    return TextCompare(a, b, {.caseSensitive = options.caseSensitive});
  }
  return options.caseSensitive
             ? u_strcmp(a.UTF16Buffer(), b.UTF16Buffer())
             : u_strcasecmp(a.UTF16Buffer(), b.UTF16Buffer(), U_FOLD_CASE_DEFAULT);
}

bool TextEquals(const TextHandle& a, const TextHandle& b, bool caseSensitive) {
  return TextCompare(a, b, {.caseSensitive = caseSensitive}) == 0;
}

int32_t TextCompareAsKeys(const TextHandle& a, const TextHandle& b,
                          const TextCompareOptions& options) {
  if (const int32_t order = TextCompare(a, b, options)) return order;
  // A tie in collation between different units remains. Ignoring case, "a" and U+00E1 tie but keep
  // different key forms, so they are ordered; "e" with U+0301 and U+00E9 both compose to U+00E9
  // and give 0.
  if (a.Units() == b.Units()) return 0;
  const auto keyForm = [&](const TextHandle& text) {
    return Composed(options.caseSensitive ? text : Folded(text));
  };
  return keyForm(a).Units().compare(keyForm(b).Units());
}

bool TextBeginsWith(const TextHandle& text, const TextHandle& other,
                    const TextCompareOptions& options) {
  // Cutting by characters, not units, keeps a combining mark with its letter. A `text` shorter
  // than `other` is compared whole.
  return TextCompare(TextLeft(text, TextLength(other)), other, options) == 0;
}

bool TextEndsWith(const TextHandle& text, const TextHandle& other,
                  const TextCompareOptions& options) {
  return TextCompare(TextRight(text, TextLength(other)), other, options) == 0;
}

int64_t TextIndexOf(const TextHandle& text, const TextHandle& other, int64_t start,
                    const TextCompareOptions& options) {
  if (!other) return start;
  TextSearch search(text.Units(), other.Units(), options);
  search.Skip(start);
  const std::optional<TextMatch> match = search.Next();
  return match ? match->position : -1;
}

uint32_t TextHash(const TextHandle& text) {
  static const uint32_t sSeed = std::random_device()();
  if (!text) return 0;
  // The key form of a comparison that ignores case. Upper case would keep apart letters that only
  // folding joins, such as the capital sharp s and "ss".
  const TextHandle key = Composed(Folded(text));
  return MurmurHash3(key.UTF16Buffer(), key.Units().size() * sizeof(char16_t), sSeed);
}

}  // namespace vell
