// The input masks of text fields: patterns that typed text must fit, with the literals that the
// field fills in by itself.
#pragma once

#include <string>
#include <string_view>

#include "values/number/number_format.h"

namespace vell {

// Mask characters, compared byte by byte; every other character is a literal that the text must
// repeat:
//   #  a digit             9  a digit, or nothing
//   ?  a letter            a  a letter or a digit, or nothing
//   A  a letter or digit   & C  any character but a control character, or nothing
//   , .  the locale's thousands and decimal separators for money    / :  themselves
//   > <  from here on, letters become upper or lower case, and anything fits where a literal,
//        a separator or "A" stands, also beyond the end of the mask
//   \  the next character is a literal      ~  reserved
struct MaskMatch {
  enum class Outcome { kFits, kFails, kReserved };

  Outcome outcome = Outcome::kFits;
  // The text up to the first character that does not fit, in the mask's case and with its literals.
  std::string accepted;
  // Of text that fits: the literals that the mask has after it, up to its next placeholder.
  std::string tail;
};

// Both are UTF-8. Digits and letters are ASCII.
MaskMatch MatchMask(std::string_view text, std::string_view mask,
                    const NumberSeparators& separators);

}  // namespace vell
