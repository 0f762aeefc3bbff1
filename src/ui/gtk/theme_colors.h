#pragma once

#include <cstdint>

#include "values/color/color.h"

namespace vell {

enum class ThemeColor : int32_t {
  kSelection = 0,
  kFrame = 1,
  kWindowBackground = 2,
  kText = 3,
  kLightTinge = 4,
  kDarkTinge = 5,
  kDisabledText = 6,
  kInactiveSelection = 7,
  kSecondaryTone = 8,
  kListAccent = 9,
};

// Samples the GTK theme; done at start-up and whenever the theme changes.
void UpdateThemeColors();

// Opaque black for an unknown colour, and for all until the theme has been sampled.
RGBAColor GetThemeColor(ThemeColor color);
bool IsThemeDark();

}  // namespace vell
