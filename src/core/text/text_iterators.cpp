/*
 * Steps through a Text by character or code point, with mStart and mEnd bounding the current
 * element.
 */
#include "core/text/text_iterators.h"

#include <unicode/utf16.h>

#include <utility>

namespace vell {

TextCharacterIterator::TextCharacterIterator(TextHandle text)
    : mSource(std::move(text)), mUnits(mSource.Units()), mBoundaries(mUnits) {
  Advance();
}

void TextCharacterIterator::Advance() {
  // After the last element mStart reaches the size, and further calls change nothing.
  mStart = mEnd;
  if (!AtEnd()) mEnd = mBoundaries.After(mStart);
}

TextCodepointIterator::TextCodepointIterator(TextHandle text)
    : mSource(std::move(text)), mUnits(mSource.Units()) {
  Advance();
}

void TextCodepointIterator::Advance() {
  mStart = mEnd;
  if (!AtEnd()) U16_NEXT(mUnits, mEnd, mUnits.size(), mCurrent);
}

}  // namespace vell
