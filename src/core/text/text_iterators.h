#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/text/character_boundaries.h"
#include "core/text/text.h"

// Both iterators keep their Text alive, start on its first element and stay at the end once there.
namespace vell {

// Walks a Text by characters (extended grapheme clusters).
class TextCharacterIterator {
 public:
  explicit TextCharacterIterator(TextHandle text = {});

  bool AtEnd() const { return mStart == mUnits.size(); }
  void Advance();

  std::u16string_view CurrentUnits() const { return mUnits.substr(mStart, mEnd - mStart); }
  TextHandle Current() const { return CreateTextFromUTF16(CurrentUnits(), 1); }

 private:
  TextHandle mSource;
  std::u16string_view mUnits;
  CharacterBoundaries mBoundaries;
  size_t mStart = 0;
  size_t mEnd = 0;
};

// Walks a Text by code points. A lone surrogate is delivered as itself.
class TextCodepointIterator {
 public:
  explicit TextCodepointIterator(TextHandle text = {});

  bool AtEnd() const { return mStart == mUnits.size(); }
  void Advance();

  uint32_t Current() const { return mCurrent; }

 private:
  TextHandle mSource;
  std::u16string_view mUnits;
  size_t mStart = 0;
  size_t mEnd = 0;
  uint32_t mCurrent = 0;
};

}  // namespace vell
