#pragma once

#include <cstdint>

#include "graphics/geometry/font_style.h"

namespace vell {

// A size in the unit of a pane's font, in Pango's units of 1/1024 point, cut to a whole number. A
// size of 0 or less, or one that is no number, is the theme's size for the font, a pixel is 1/96
// inch, and no size is larger than the largest font that can be drawn.
int32_t FontSizeInPangoUnits(const FontStyle& font, float size);

}  // namespace vell
