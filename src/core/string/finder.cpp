#include "core/string/finder.h"

#include <algorithm>
#include <optional>

#include "base/byte_search.h"
#include "base/bytes.h"
#include "core/encoding/conversion.h"
#include "core/encoding/unicode.h"
#include "core/string/case_mapping.h"

namespace vell {
namespace {

char32_t ASCIICasePartner(char32_t code) { return code < 0x80 ? UnicodeCasePartner(code) : code; }

constexpr char kEscape = 0x1B;

// The bytes of the escape sequence at the start of the text: ESC, intermediate bytes and a final
// byte, or as many of them as there are.
size_t EscapeSequenceLength(std::string_view text) {
  constexpr char kLastIntermediate = 0x2F;
  size_t length = 1;
  while (length < text.size() && text[length] >= ' ' && text[length] <= kLastIntermediate) ++length;
  return std::min(length + 1, text.size());
}

// Whether the escape sequence shifts ISO-2022-JP to ASCII or JIS-Roman, where each byte is the
// character that it is in ASCII, or to kanji or half-width kana, whose bytes stand for others.
// Other sequences leave the text as it was.
std::optional<bool> ShiftsToASCII(std::string_view escape) {
  if (escape == "\x1B(B" || escape == "\x1B(J") return true;
  if (escape.starts_with("\x1B$") || escape == "\x1B(I") return false;
  return std::nullopt;
}

// The text in its other case, with every character at the offset where it was.
string InOtherCase(const string& pattern, TextEncodingCode encoding) {
  if (encoding == kEncodingUTF8) return MapUTF8(pattern.View(), UnicodeCasePartner);
  // A unit that is no character, such as a lone surrogate, would stop the trip through UTF-8.
  if (IsUTF16Encoding(encoding)) return MapUTF16(pattern.View(), UnicodeCasePartner, encoding);
  if (IsUTF32Encoding(encoding)) {
    return MapCodeUnits<char32_t>(pattern.View(), UnicodeCasePartner, encoding);
  }

  const string utf8 = ConvertStringEncodingExactly(pattern.WithEncoding(encoding), kEncodingUTF8);
  // An encoding may hold a letter in one case only.
  for (const auto partner : {UnicodeCasePartner, ASCIICasePartner}) {
    string swapped = ConvertStringEncodingExactly(MapUTF8(utf8.View(), partner), encoding);
    if (swapped.Length() == pattern.Length()) return swapped;
  }
  return pattern;
}

}  // namespace

string LabelledForUseIn(StringRef text, TextEncodingCode encoding) {
  const bool fits = encoding != kEncodingUTF16 && text.Length() % CodeUnitSize(encoding) == 0;
  if (text.Encoding() != kEncodingUnknown || fits) return string(text);
  return string(text.View(), GetSystemTextEncoding());
}

Finder::Finder(StringRef source, string pattern)
    : mSource(source.View()), mEncoding(source.Encoding()), mPattern(std::move(pattern)) {}

Finder Finder::Exact(StringRef source, StringRef pattern) { return {source, string(pattern)}; }

Finder Finder::IgnoringCase(StringRef source, StringRef pattern) {
  const TextEncodingCode encoding =
      source.Encoding() == kEncodingASCII ? kEncodingUTF8 : source.Encoding();
  const bool usable = KeepsItsBytes(pattern.Encoding(), encoding) && CodeUnitSize(encoding) == 1;
  Finder finder(
      source, usable ? string(pattern)
                     : ConvertStringEncodingExactly(LabelledForUseIn(pattern, encoding), encoding));
  const std::string_view bytes = finder.mPattern.View();
  finder.mLeads = GetDoubleByteParseTable(encoding);

  if (encoding == kEncodingUTF8) {
    finder.mOtherCase = InOtherCase(finder.mPattern, encoding);
    const std::string_view otherCase = finder.mOtherCase.View();
    if (!otherCase.empty() && otherCase != bytes) finder.mMethod = Method::kUTF8;
  } else if (finder.mLeads || CodeUnitSize(encoding) > 1) {
    finder.mOtherCase = InOtherCase(finder.mPattern, encoding);
    finder.mMethod = Method::kStepwise;
  } else {
    const SingleByteCharacterTable* table = GetSingleByteCharacterTable(encoding);
    finder.mTable = table = table ? table : GetSingleByteCharacterTable(kEncodingASCII);
    const auto isCased = [table](uint8_t byte) { return table->upper[byte] != table->lower[byte]; };
    if (std::ranges::any_of(bytes, isCased)) finder.mMethod = Method::kByteTable;
  }
  return finder;
}

size_t Finder::Find(size_t from) const {
  if (MatchLength() == 0 || MatchLength() > mSource.size() || from > mSource.size()) {
    return kNotFound;
  }
  switch (mMethod) {
    case Method::kBytes: return FindBytes(mSource, mPattern.View(), from);
    case Method::kByteTable: return FindByTable(from);
    case Method::kUTF8: return FindInUTF8(from);
    case Method::kStepwise: return FindStepwise(from);
  }
  return kNotFound;
}

size_t Finder::FindByTable(size_t from) const {
  const std::string_view pattern = mPattern.View();
  const auto match =
      std::search(mSource.begin() + from, mSource.end(), pattern.begin(), pattern.end(),
                  [this](uint8_t a, uint8_t b) { return mTable->upper[a] == mTable->upper[b]; });
  return match == mSource.end() ? kNotFound : match - mSource.begin();
}

// A first byte is never a part of another character, so every offset may be tried. Looking at the
// last byte as well rules out nearly all of them, a block at a time.
size_t Finder::FindInUTF8(size_t from) const {
  constexpr size_t kBlockSize = 32;
  const std::string_view pattern = mPattern.View();
  const std::string_view otherCase = mOtherCase.View();
  const size_t last = pattern.size() - 1;
  const auto mayMatch = [&, text = mSource.data()](size_t offset) {
    const auto isEither = [](char byte, char one, char other) {
      return (byte == one) | (byte == other);
    };
    return isEither(text[offset], pattern.front(), otherCase.front()) &
           isEither(text[offset + last], pattern.back(), otherCase.back());
  };

  const size_t end = mSource.size() - last;
  for (size_t block = from; block < end; block += kBlockSize) {
    if (block + kBlockSize <= end) {
      uint8_t candidates = 0;
      for (size_t i = 0; i < kBlockSize; ++i) candidates |= mayMatch(block + i);
      if (!candidates) continue;
    }
    for (size_t offset = block; offset < std::min(block + kBlockSize, end); ++offset) {
      if (mayMatch(offset) && MatchesAt(offset)) return offset;
    }
  }
  return kNotFound;
}

size_t Finder::FindStepwise(size_t from) const {
  if (mEncoding == kEncodingISO2022JP) return FindBetweenShifts(from);
  const size_t unit = CodeUnitSize(mEncoding);
  if (MatchLength() % unit != 0) return kNotFound;
  size_t offset = (from + unit - 1) / unit * unit;
  for (; offset + MatchLength() <= mSource.size(); offset += CharLength(mSource.substr(offset))) {
    if (MatchesAt(offset)) return offset;
  }
  return kNotFound;
}

// The escape sequences of ISO-2022-JP and the two bytes of each of its kanji are ASCII bytes as
// well, so a match begins only where the text stands in ASCII, outside an escape sequence. Each
// search goes on from where the last one stopped, since that took a walk from the start.
size_t Finder::FindBetweenShifts(size_t from) const {
  if (from < mShiftWalk.offset) mShiftWalk = {};
  auto& [offset, inASCII] = mShiftWalk;
  while (offset + MatchLength() <= mSource.size()) {
    if (inASCII && offset >= from && MatchesAt(offset)) return offset;
    if (mSource[offset] != kEscape) {
      ++offset;
      continue;
    }
    const size_t length = EscapeSequenceLength(mSource.substr(offset));
    inASCII = ShiftsToASCII(mSource.substr(offset, length)).value_or(inASCII);
    offset += length;
  }
  return kNotFound;
}

size_t Finder::CharLength(std::string_view text) const {
  if (mMethod == Method::kUTF8) return UTF8CharLength(text);
  return mLeads ? mLeads->CharLength(text) : CodeUnitSize(mEncoding);
}

bool Finder::MatchesAt(size_t offset) const {
  const std::string_view pattern = mPattern.View();
  const std::string_view otherCase = mOtherCase.View();
  for (size_t i = 0; i < pattern.size();) {
    const size_t length = CharLength(pattern.substr(i));
    const std::string_view character = mSource.substr(offset + i, length);
    if (character != pattern.substr(i, length) && character != otherCase.substr(i, length)) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace vell
