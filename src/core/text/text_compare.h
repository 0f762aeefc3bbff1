#pragma once

#include <cstdint>
#include <string>

#include "core/text/text.h"

namespace vell {

// The ICU locale that Text operations use when the application names none.
inline constexpr char kDefaultTextLocale[] = "en_US";

// How two Texts are compared or one is searched in another. Ignoring case also ignores accents.
// MakeTextCompareOptions (values/locale/locale.h) builds one from the language's arguments.
struct TextCompareOptions {
  bool caseSensitive = false;
  std::string localeID = kDefaultTextLocale;

  bool operator==(const TextCompareOptions&) const = default;
};

// Collates: negative, 0 or positive. The empty Text sorts before every other.
int32_t TextCompare(const TextHandle& a, const TextHandle& b,
                    const TextCompareOptions& options = {});
bool TextEquals(const TextHandle& a, const TextHandle& b, bool caseSensitive);

// Collates as TextCompare does, but gives 0 only for Texts that are canonically equivalent, or that
// become so when case is ignored and both are folded to one case. Collation alone passes over
// characters such as U+0000 and U+200B, and over accents when it ignores case; Texts that differ
// only so are ordered by the code units of those forms. Keys are told apart this way.
int32_t TextCompareAsKeys(const TextHandle& a, const TextHandle& b,
                          const TextCompareOptions& options = {});

// Collate `other` against as many characters of `text` as it has itself.
bool TextBeginsWith(const TextHandle& text, const TextHandle& other,
                    const TextCompareOptions& options);
bool TextEndsWith(const TextHandle& text, const TextHandle& other,
                  const TextCompareOptions& options);

// The character position of the first match from `start` on, or -1. An empty `other` gives `start`.
int64_t TextIndexOf(const TextHandle& text, const TextHandle& other, int64_t start,
                    const TextCompareOptions& options = {});

// Equal for Texts that differ only in case or in canonical composition; changes from run to run.
uint32_t TextHash(const TextHandle& text);

}  // namespace vell
