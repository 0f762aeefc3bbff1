#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/c_handle.h"
#include "core/text/character_boundaries.h"
#include "core/text/collator.h"
#include "core/text/icu.h"

namespace vell {

// A run of whole characters that matched. It need not be as long as what was searched for: "ss"
// matches one sharp s.
struct TextMatch {
  int64_t position = 0;  // in characters
  size_t start = 0;      // in code units
  size_t end = 0;
};

// Finds the matches of a pattern from left to right, in one pass over the text. Both runs of code
// units must outlive the search, and an empty one matches nothing.
class TextSearch {
 public:
  TextSearch(std::u16string_view text, std::u16string_view pattern,
             const TextCompareOptions& options);

  // Passes over that many characters without searching them.
  void Skip(int64_t count);
  std::optional<TextMatch> Next();

 private:
  std::optional<TextMatch> NextCollated();
  std::optional<TextMatch> NextExact();
  void Step();
  void MoveToBoundaryFrom(size_t offset);
  bool IsBoundaryAhead(size_t offset);

  std::u16string_view mText;
  std::u16string_view mPattern;
  Collator mCollator;
  // Left to itself, the search takes a match that ends inside a character, such as "क" in "कि" or
  // the first half of a flag, and whoever replaces or splits at the match cuts that character.
  CHandle<UBreakIterator, ubrk_close> mCharacters;
  CHandle<UStringSearch, usearch_close> mSearch;
  // Collation would find a pattern that it ignores wholly, such as a control character, everywhere.
  bool mMatchesExactly = false;

  CharacterBoundaries mBoundaries;
  // The boundary at which the search goes on, in code units and in characters.
  size_t mOffset = 0;
  int64_t mPosition = 0;
};

}  // namespace vell
