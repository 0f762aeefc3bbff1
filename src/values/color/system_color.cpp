#include "values/color/system_color.h"

#include "base/check.h"

namespace vell {
namespace {

constexpr int32_t kThemeFill = 2;
constexpr int32_t kThemeText = 3;
constexpr int32_t kThemeLightTinge = 4;
constexpr int32_t kThemeDarkTinge = 5;

constexpr RGBAColor kLightThemeShade(170, 170, 170);

ThemeColorSource sSource;

RGBAColor PaletteColor(int32_t index) {
  return sSource.themeColor ? sSource.themeColor(index) : GetBlackColor();
}

}  // namespace

void SetThemeColorSource(ThemeColorSource source) { sSource = source; }

RGBAColor GetSystemColor(SystemColor kind) {
  switch (kind) {
    case SystemColor::kFrame: return GetBlackColor();
    case SystemColor::kFill: return PaletteColor(kThemeFill);
    case SystemColor::kText: return PaletteColor(kThemeText);
    case SystemColor::kLightTinge:
    case SystemColor::kLightBevel:
      return GetDarkModeFlag() ? PaletteColor(kThemeLightTinge) : GetWhiteColor();
    case SystemColor::kDarkTinge:
    case SystemColor::kDarkBevel:
      return GetDarkModeFlag() ? PaletteColor(kThemeDarkTinge) : kLightThemeShade;
  }
  VELL_FAIL("0");
  return GetBlackColor();
}

bool GetDarkModeFlag() { return sSource.isDark && sSource.isDark(); }

}  // namespace vell
