#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

struct UBreakIterator;

namespace vell {

// A new ICU iterator over the characters of the units, which must outlive it; null when none can
// be had, after a failed check.
UBreakIterator* NewCharacterBreakIterator(std::u16string_view units);

// Finds where the characters (extended grapheme clusters) of UTF-16 text end. Walking forwards
// takes time in line with the distance walked. The units must outlive it.
class CharacterBoundaries {
 public:
  explicit CharacterBoundaries(std::u16string_view units = {}) : mUnits(units) {}

  // The end of the character that starts at the boundary `offset`, which is before the end.
  size_t After(size_t offset) {
    const size_t next = offset + 1;
    if (next == mUnits.size() || AlwaysPart(mUnits[offset], mUnits[next])) return next;
    return AskICU(offset);
  }

  // The boundary `count` characters after the boundary `offset`, or the end if that comes first.
  size_t Skip(size_t offset, int64_t count);

 private:
  struct Closer {
    void operator()(UBreakIterator* iterator) const;
  };

  // Below the first combining mark, only a line feed after a carriage return joins its neighbour.
  static bool AlwaysPart(char16_t first, char16_t second) {
    constexpr char16_t kFirstCombiningMark = 0x300;
    return first < kFirstCombiningMark && second < kFirstCombiningMark && first != u'\r';
  }

  size_t AskICU(size_t offset);

  std::u16string_view mUnits;
  // Opened when first needed, which for most Latin text is never.
  std::unique_ptr<UBreakIterator, Closer> mIterator;
};

}  // namespace vell
