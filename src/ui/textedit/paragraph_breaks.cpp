#include "ui/textedit/paragraph_breaks.h"

#include <algorithm>

#include "core/string/string_char_iterator.h"

namespace vell {

namespace {

constexpr uint32_t kCarriageReturn = 13;
constexpr uint32_t kLineFeed = 10;

bool IsLineEnd(uint32_t character) {
  return character == kCarriageReturn || character == kLineFeed;
}

}  // namespace

ParagraphBreaks::ParagraphBreaks(StringRef text) {
  StringCharIterator characters(text);
  uint32_t previous = 0;
  for (int64_t position = 0; !characters.AtEnd(); ++position) {
    const uint32_t character = characters.Next();
    if (IsLineEnd(character)) {
      if (position > 0 && IsLineEnd(previous)) {
        mBreaks.back().end = position + 1;
      } else {
        mBreaks.push_back({position, position + 1});
      }
      if (position == 0) mFirstLineEndLength = 1;
      if (position == 1 && previous == kCarriageReturn && character == kLineFeed) {
        mFirstLineEndLength = 2;
      }
    }
    previous = character;
    mLength = position + 1;
  }
}

int64_t ParagraphBreaks::Count() const {
  if (mLength == 0) return 0;
  const bool endsInBreak = !mBreaks.empty() && mBreaks.back().end == mLength;
  return static_cast<int64_t>(mBreaks.size()) + (endsInBreak ? 0 : 1);
}

std::optional<ParagraphBreaks::Bounds> ParagraphBreaks::At(int64_t index) const {
  if (mLength == 0) return std::nullopt;
  if (index < 0) return Bounds{};
  const auto k = static_cast<size_t>(std::min(index, Count() - 1));
  const int64_t start = k == 0 ? 0 : mBreaks[k - 1].end;
  const int64_t end = k < mBreaks.size() ? mBreaks[k].start : mLength;
  if (start >= end) return Bounds{0, mFirstLineEndLength};
  return Bounds{start, end};
}

}  // namespace vell
