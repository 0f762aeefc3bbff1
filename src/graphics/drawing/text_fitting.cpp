#include "graphics/drawing/text_fitting.h"

#include <glib.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/string/string_ops.h"
#include "core/text/character_boundaries.h"
#include "graphics/drawing/text_layout.h"

namespace vell {
namespace {

constexpr std::string_view kBlanks = " \t";

// Moves a cut back to the last blank at or before it, if there is one, and then past all blanks.
size_t WordBoundary(std::string_view text, size_t cut) {
  const size_t blank = text.find_last_of(kBlanks, cut);
  if (blank != std::string_view::npos && blank > 0) cut = blank;
  return std::min(text.find_first_not_of(kBlanks, cut), text.size());
}

// Where the characters of UTF-8 text start, as a reader counts them: a letter with its marks and
// vowel signs is one, and so is a flag. The last is the end. Empty for text that is not UTF-8.
std::vector<int64_t> CharacterStarts(const string& text) {
  const std::string_view bytes = text.View();
  if (text.Encoding() != kEncodingUTF8 ||
      !g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr)) {
    return {};
  }
  std::u16string units;
  std::vector<int64_t> unitStarts;  // the offset of the bytes of each unit, and of the end
  for (const char* next = bytes.data(); next < bytes.data() + bytes.size();) {
    const gunichar codePoint = g_utf8_get_char(next);
    const int64_t offset = next - bytes.data();
    if (codePoint >= 0x10000) {
      units.push_back(static_cast<char16_t>(0xD7C0 + (codePoint >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 | (codePoint & 0x3FF)));
      unitStarts.push_back(offset);
    } else {
      units.push_back(static_cast<char16_t>(codePoint));
    }
    unitStarts.push_back(offset);
    next = g_utf8_next_char(next);
  }
  unitStarts.push_back(static_cast<int64_t>(bytes.size()));

  CharacterBoundaries boundaries(units);
  std::vector<int64_t> starts{0};
  for (size_t unit = 0; unit < units.size();) {
    unit = boundaries.After(unit);
    starts.push_back(unitStarts[unit]);
  }
  return starts;
}

}  // namespace

size_t FitStringLength(Graphics& graphics, const string& text, TextBreak textBreak, Points maxWidth,
                       const string& suffix) {
  // Measured together, as they are drawn: letter spacing and kerning join them.
  const auto fits = [&](const string& prefix) {
    return graphics.StringWidth(prefix + suffix) < maxWidth;
  };
  if (fits(text)) return text.Length();

  // The search runs over bytes; an offset inside a character stands for that character's start.
  // A cut between a letter and its vowel sign would show another letter.
  const std::vector<int64_t> starts = CharacterStarts(text);
  const auto boundary = [&](int64_t offset) {
    if (starts.empty()) return GetStringOps().CharBoundary(text, offset);
    const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
    return after == starts.begin() ? int64_t{0} : *std::prev(after);
  };
  int64_t fitting = 0;
  int64_t tooLong = static_cast<int64_t>(text.Length());
  while (tooLong - fitting > 1) {
    const int64_t middle = fitting + (tooLong - fitting) / 2;
    if (fits(text.Left(boundary(middle)))) {
      fitting = middle;
    } else {
      tooLong = middle;
    }
  }
  const auto cut = static_cast<size_t>(boundary(fitting));
  return textBreak == TextBreak::kWord ? WordBoundary(text.View(), cut) : cut;
}

string CondenseString(Graphics& graphics, const string& text, const string& suffix,
                      Points maxWidth) {
  if (!(graphics.StringWidth(text) > maxWidth)) return text;
  if (graphics.StringWidth(suffix) >= maxWidth) return {};
  const string utf8 = ValidUTF8(text).WithEncoding(kEncodingUTF8);
  const size_t length = FitStringLength(graphics, utf8, TextBreak::kCharacter, maxWidth, suffix);
  return utf8.Left(static_cast<int64_t>(length)) + suffix;
}

}  // namespace vell
