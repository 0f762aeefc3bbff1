#pragma once

#include <cstddef>

#include "graphics/drawing/graphics.h"

namespace vell {

enum class TextBreak { kCharacter, kWord };

// The byte length of the longest prefix of `text`, in whole characters, that is narrower than
// `maxWidth` when `suffix` follows it. With kWord it ends after the last blanks that it reaches,
// if there are any.
size_t FitStringLength(Graphics& graphics, const string& text, TextBreak textBreak, Points maxWidth,
                       const string& suffix = {});

// `text` if it fits `maxWidth`; else as much of it as fits with `suffix`, followed by that; empty
// when not even the suffix fits.
string CondenseString(Graphics& graphics, const string& text, const string& suffix,
                      Points maxWidth);

}  // namespace vell
