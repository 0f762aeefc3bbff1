/*
 * Builds new Texts by cutting, trimming, mapping case, splitting, joining and replacing. Splitting
 * and replacing share PiecesAround, whose pieces are views into the source Text, so that Text must
 * stay alive until they are copied. Joining and replacing end in JoinPieces, which measures first
 * and then writes into a single buffer. TextMid is where character positions become code unit
 * offsets.
 */
#include "core/text/text_edit.h"

#include <algorithm>
#include <limits>

#include "core/text/character_boundaries.h"
#include "core/text/icu.h"
#include "core/text/text_buffer.h"
#include "core/text/text_search.h"

namespace vell {
namespace {

using Units = std::u16string_view;

constexpr size_t kEveryMatch = std::numeric_limits<size_t>::max();

// The result may be longer than the source, as when U+00DF becomes "SS" in upper case; TextFromICU
// then retries with the length that ICU asked for.
template <typename Mapping>
TextHandle MapCase(Mapping map, const TextHandle& text, const char* localeID) {
  return TextFromICU([&](UChar* units, int32_t capacity, UErrorCode* status) {
    return map(units, capacity, text.UTF16Buffer(), text.UnitCount(), localeID, status);
  });
}

int32_t TitleCaseByWords(UChar* units, int32_t capacity, const UChar* source, int32_t length,
                         const char* localeID, UErrorCode* status) {
  // The null break iterator makes ICU open a word iterator for the locale. Leaving that parameter
  // out of this function gives it the shape that MapCase calls.
  return u_strToTitle(units, capacity, source, length, nullptr, localeID, status);
}

// All white space lies in the basic plane, so single code units can be tested.
Units WithoutLeadingSpace(Units units) {
  while (!units.empty() && u_isUWhiteSpace(units.front())) units.remove_prefix(1);
  return units;
}

Units WithoutTrailingSpace(Units units) {
  while (!units.empty() && u_isUWhiteSpace(units.back())) units.remove_suffix(1);
  return units;
}

// What lies before, between and after the first `limit` matches: always at least one piece.
std::vector<Units> PiecesAround(const TextHandle& text, const TextHandle& pattern,
                                const TextCompareOptions& options, size_t limit) {
  const Units units = text.Units();
  TextSearch search(units, pattern.Units(), options);
  std::vector<Units> pieces;
  size_t start = 0;
  // Each match closes one piece, so the piece count is also the match count here. Splitting
  // "a,b,c" at "," gives "a", "b" and "c"; with a limit of 1 it gives "a" and "b,c".
  while (pieces.size() < limit) {
    const std::optional<TextMatch> match = search.Next();
    if (!match) break;
    pieces.push_back(units.substr(start, match->start - start));
    start = match->end;
  }
  pieces.push_back(units.substr(start));
  return pieces;
}

TextHandle JoinPieces(std::span<const Units> pieces, Units separator) {
  // Without this return, the size() - 1 below would wrap around for an empty span.
  if (pieces.empty()) return {};
  size_t length = separator.size() * (pieces.size() - 1);
  for (const Units piece : pieces) length += piece.size();
  TextBuffer buffer(length);
  if (!buffer) return {};

  char16_t* end = std::copy(pieces.front().begin(), pieces.front().end(), buffer.Data());
  for (const Units piece : pieces.subspan(1)) {
    end = std::copy(separator.begin(), separator.end(), end);
    end = std::copy(piece.begin(), piece.end(), end);
  }
  // The character count is left open because characters can merge where pieces meet: a combining
  // mark that begins one piece joins the letter before it.
  return buffer.Finish();
}

TextHandle ReplaceMatches(const TextHandle& text, const TextHandle& find,
                          const TextHandle& replacement, const TextCompareOptions& options,
                          size_t limit) {
  const std::vector<Units> pieces = PiecesAround(text, find, options, limit);
  // A single piece means that nothing matched, so the original record is shared and not copied.
  return pieces.size() == 1 ? text : JoinPieces(pieces, replacement.Units());
}

}  // namespace

TextHandle TextMid(const TextHandle& text, int64_t start, int64_t count) {
  const int64_t length = TextLength(text);
  start = std::clamp<int64_t>(start, 0, length);
  // Comparing with length - start avoids adding start and a huge count, which could overflow. With
  // 5 characters, a start of 3 and a count of 10, the count becomes 2.
  if (count < 0 || count > length - start) count = length - start;

  const Units units = text.Units();
  auto first = static_cast<size_t>(start);
  auto last = static_cast<size_t>(start + count);
  // Equal counts mean that each character is one unit, so positions already serve as offsets.
  // Otherwise the boundaries are walked: in "e", U+0301, "x", character 1 starts at unit 2. A
  // range that reaches the end takes units.size() and spares the second walk.
  if (length != text.UnitCount()) {
    CharacterBoundaries boundaries(units);
    first = boundaries.Skip(0, start);
    last = start + count == length ? units.size() : boundaries.Skip(first, count);
  }
  return CreateTextFromUTF16(units.substr(first, last - first), static_cast<uint32_t>(count));
}

TextHandle TextLeft(const TextHandle& text, int64_t count) { return TextMid(text, 0, count); }

TextHandle TextRight(const TextHandle& text, int64_t count) {
  // Turned away before the subtraction below, which a very negative count could overflow.
  if (count <= 0) return {};
  const int64_t length = TextLength(text);
  return count >= length ? text : TextMid(text, length - count);
}

TextHandle TextToLower(const TextHandle& text, const char* localeID) {
  return MapCase(u_strToLower, text, localeID);
}

TextHandle TextToUpper(const TextHandle& text, const char* localeID) {
  return MapCase(u_strToUpper, text, localeID);
}

TextHandle TextToTitle(const TextHandle& text, const char* localeID) {
  return MapCase(TitleCaseByWords, text, localeID);
}

TextHandle TextLTrim(const TextHandle& text) {
  return CreateTextFromUTF16(WithoutLeadingSpace(text.Units()));
}

TextHandle TextRTrim(const TextHandle& text) {
  return CreateTextFromUTF16(WithoutTrailingSpace(text.Units()));
}

TextHandle TextTrim(const TextHandle& text) {
  return CreateTextFromUTF16(WithoutTrailingSpace(WithoutLeadingSpace(text.Units())));
}

std::vector<TextHandle> TextSplit(const TextHandle& text, const TextHandle& separator,
                                  const TextCompareOptions& options) {
  std::vector<TextHandle> parts;
  if (!text) return parts;
  const std::vector<Units> pieces = PiecesAround(text, separator, options, kEveryMatch);
  parts.reserve(pieces.size());
  // Neighbouring separators leave empty Texts in the result: "a,,b" gives "a", an empty Text and
  // "b".
  for (const Units piece : pieces) parts.push_back(CreateTextFromUTF16(piece));
  return parts;
}

TextHandle TextJoin(std::span<const TextHandle> parts, const TextHandle& separator) {
  std::vector<Units> pieces;
  pieces.reserve(parts.size());
  for (const TextHandle& part : parts) pieces.push_back(part.Units());
  return JoinPieces(pieces, separator.Units());
}

TextHandle TextReplace(const TextHandle& text, const TextHandle& find,
                       const TextHandle& replacement, const TextCompareOptions& options) {
  return ReplaceMatches(text, find, replacement, options, 1);
}

TextHandle TextReplaceAll(const TextHandle& text, const TextHandle& find,
                          const TextHandle& replacement, const TextCompareOptions& options) {
  // The search runs over the original text only, so a replacement that contains `find` is not
  // matched again: "a" replaced by "aa" in "aba" gives "aabaa".
  return ReplaceMatches(text, find, replacement, options, kEveryMatch);
}

}  // namespace vell
