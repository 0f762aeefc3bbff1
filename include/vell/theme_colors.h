// The colours of the desktop's theme, as 0xAARRGGBB.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

VELL_API bool IsDarkMode(void);

// Both are the background of selected text.
VELL_API uint32_t getHilightColor(void);
VELL_API uint32_t getAccentThemeColor(void);

VELL_API uint32_t GetDisabledTextColor(void);
VELL_API uint32_t getFrameColor(void);
VELL_API uint32_t getFillColor(void);
VELL_API uint32_t getTextColor(void);
VELL_API uint32_t getLightTingeColor(void);
VELL_API uint32_t getDarkTingeColor(void);
VELL_API uint32_t getLightBevelColor(void);
VELL_API uint32_t getDarkBevelColor(void);

VELL_END_DECLS
