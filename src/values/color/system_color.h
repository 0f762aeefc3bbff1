#pragma once

#include <cstdint>

#include "base/hook.h"
#include "values/color/color.h"

namespace vell {

// The colours of window furniture, which follow the desktop's theme.
enum class SystemColor : int32_t {
  kFrame = 0,
  kFill = 1,
  kText = 2,
  kLightTinge = 3,
  kDarkTinge = 4,
  kLightBevel = 5,
  kDarkBevel = 6,
};

// What the system colours need to know of the desktop's theme, from the user-interface layer: an
// entry of the theme's palette (2 fill, 3 text, 4 and 5 the tinges and bevels of a dark theme), and
// whether the theme is dark.
VELL_HOOK(gThemePaletteColor, RGBAColor(int32_t index));
VELL_HOOK(gIsThemeDark, bool());

RGBAColor GetSystemColor(SystemColor kind);
bool GetDarkModeFlag();

}  // namespace vell
