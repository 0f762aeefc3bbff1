#include "vell/theme_colors.h"

#include "ui/gtk/theme_colors.h"
#include "values/color/system_color.h"

using namespace vell;

bool IsDarkMode() { return GetDarkModeFlag(); }

uint32_t getHilightColor() { return GetThemeColor(ThemeColor::kSelection).ToColor(); }
uint32_t getAccentThemeColor() { return getHilightColor(); }
uint32_t GetDisabledTextColor() { return GetThemeColor(ThemeColor::kDisabledText).ToColor(); }

uint32_t getFrameColor() { return GetSystemColor(SystemColor::kFrame).ToColor(); }
uint32_t getFillColor() { return GetSystemColor(SystemColor::kFill).ToColor(); }
uint32_t getTextColor() { return GetSystemColor(SystemColor::kText).ToColor(); }
uint32_t getLightTingeColor() { return GetSystemColor(SystemColor::kLightTinge).ToColor(); }
uint32_t getDarkTingeColor() { return GetSystemColor(SystemColor::kDarkTinge).ToColor(); }
uint32_t getLightBevelColor() { return GetSystemColor(SystemColor::kLightBevel).ToColor(); }
uint32_t getDarkBevelColor() { return GetSystemColor(SystemColor::kDarkBevel).ToColor(); }
