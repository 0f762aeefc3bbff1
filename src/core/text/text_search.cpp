/*
 * Walks a text forwards, tracking its place both in code units and in characters. Next asks ICU's
 * collating search for a match, or compares code units when the pattern has to match exactly. Both
 * ways move the same offset and position past the match, so Skip and Next can alternate and
 * matches do not overlap.
 */
#include "core/text/text_search.h"

namespace vell {

TextSearch::TextSearch(std::u16string_view text, std::u16string_view pattern,
                       const TextCompareOptions& options)
    : mText(text), mPattern(pattern), mCollator(options), mBoundaries(text) {
  if (text.empty() || pattern.empty() || !mCollator.Get()) return;

  const auto patternLength = static_cast<int32_t>(pattern.size());
  mMatchesExactly = ucol_equal(mCollator.Get(), pattern.data(), patternLength, u"", 0);
  if (mMatchesExactly) return;

  mCharacters.reset(NewCharacterBreakIterator(text));
  UErrorCode status = U_ZERO_ERROR;
  // The search borrows the collator and the break iterator, which are declared before it and so
  // are destroyed after it.
  mSearch.reset(usearch_openFromCollator(pattern.data(), patternLength, text.data(),
                                         static_cast<int32_t>(text.size()), mCollator.Get(),
                                         mCharacters.get(), &status));
}

void TextSearch::Skip(int64_t count) {
  for (; count > 0 && mOffset < mText.size(); --count) Step();
}

std::optional<TextMatch> TextSearch::Next() {
  if (mMatchesExactly) return NextExact();
  return mSearch ? NextCollated() : std::nullopt;
}

std::optional<TextMatch> TextSearch::NextCollated() {
  if (mOffset == mText.size()) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  const int32_t found = usearch_following(mSearch.get(), static_cast<int32_t>(mOffset), &status);
  if (U_FAILURE(status) || found == USEARCH_DONE) return std::nullopt;

  const auto start = static_cast<size_t>(found);
  const auto length = static_cast<size_t>(usearch_getMatchedLength(mSearch.get()));
  if (length == 0) return std::nullopt;

  MoveToBoundaryFrom(start);
  // The position is read between the two moves, while mOffset is at the match's start. For "b"
  // after "a" and a two-unit emoji, start is 3 and position is 2.
  TextMatch match{.position = mPosition, .start = mOffset};
  MoveToBoundaryFrom(start + length);
  match.end = mOffset;
  return match;
}

std::optional<TextMatch> TextSearch::NextExact() {
  for (size_t start; (start = mText.find(mPattern, mOffset)) != mText.npos;) {
    MoveToBoundaryFrom(start);
    // The hit began inside a character. mOffset now stands on the next boundary, and the search
    // resumes there.
    if (mOffset != start) continue;

    const TextMatch match{.position = mPosition, .start = start, .end = start + mPattern.size()};
    if (IsBoundaryAhead(match.end)) {
      MoveToBoundaryFrom(match.end);
      return match;
    }
    Step();
  }
  return std::nullopt;
}

void TextSearch::Step() {
  mOffset = mBoundaries.After(mOffset);
  ++mPosition;
}

void TextSearch::MoveToBoundaryFrom(size_t offset) {
  while (mOffset < offset) Step();
}

bool TextSearch::IsBoundaryAhead(size_t offset) {
  size_t boundary = mOffset;
  while (boundary < offset) boundary = mBoundaries.After(boundary);
  return boundary == offset;
}

}  // namespace vell
