#pragma once

#include <cstdint>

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

// What the system colours need to know of the desktop's theme. The user-interface layer supplies
// it.
struct ThemeColorSource {
  // An entry of the theme's palette: 2 fill, 3 text, 4 and 5 the tinges and bevels of a dark theme.
  RGBAColor (*themeColor)(int32_t index) = nullptr;
  bool (*isDark)() = nullptr;
};

// Until a source is set, the theme is light and its palette is black.
void SetThemeColorSource(ThemeColorSource source);

RGBAColor GetSystemColor(SystemColor kind);
bool GetDarkModeFlag();

}  // namespace vell
