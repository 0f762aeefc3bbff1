#include "graphics/drawing/text_fitting.h"

#include <algorithm>
#include <string_view>

#include "core/string/string_ops.h"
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

}  // namespace

size_t FitStringLength(Graphics& graphics, const string& text, TextBreak textBreak, Points maxWidth,
                       const string& suffix) {
  // Measured together, as they are drawn: letter spacing and kerning join them.
  const auto fits = [&](const string& prefix) {
    return graphics.StringWidth(prefix + suffix) < maxWidth;
  };
  if (fits(text)) return text.Length();

  // The search runs over bytes; an offset inside a character stands for that character's start.
  const auto boundary = [&](int64_t offset) { return GetStringOps().CharBoundary(text, offset); };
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
