/*
 * Maps each kind of window-furniture colour to black, to a palette entry of the desktop's theme,
 * or to a fixed shade when the theme is light.
 */
#include "values/color/system_color.h"

#include "base/check.h"

namespace vell {
namespace {

// Palette indices, numbered apart from SystemColor: kFill is 1 there but entry 2 here.
constexpr int32_t kThemeFill = 2;
constexpr int32_t kThemeText = 3;
constexpr int32_t kThemeLightTinge = 4;
constexpr int32_t kThemeDarkTinge = 5;

constexpr RGBAColor kLightThemeShade(170, 170, 170);

}  // namespace

RGBAColor GetSystemColor(SystemColor kind) {
  switch (kind) {
    case SystemColor::kFrame: return GetBlackColor();
    case SystemColor::kFill: return gThemePaletteColor(kThemeFill);
    case SystemColor::kText: return gThemePaletteColor(kThemeText);
    case SystemColor::kLightTinge:
    case SystemColor::kLightBevel:
      return GetDarkModeFlag() ? gThemePaletteColor(kThemeLightTinge) : GetWhiteColor();
    case SystemColor::kDarkTinge:
    case SystemColor::kDarkBevel:
      return GetDarkModeFlag() ? gThemePaletteColor(kThemeDarkTinge) : kLightThemeShade;
  }
  // Reached only by a value that is none of the enumerators.
  VELL_FAIL("0");
  return GetBlackColor();
}

bool GetDarkModeFlag() { return gIsThemeDark(); }

}  // namespace vell
