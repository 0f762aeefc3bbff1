// Color: a 32-bit value 0xAARRGGBB whose top byte is a transparency (0 is opaque).
//
// Components out of range are clamped, and a component in 0..1 is truncated: 0.5 gives 127.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

VELL_API uint32_t RuntimeRGB(int64_t red, int64_t green, int64_t blue);
VELL_API uint32_t RuntimeRGBA(int64_t red, int64_t green, int64_t blue, int64_t alpha);
// Hues do not wrap: one outside [0, 1) is red.
VELL_API uint32_t RuntimeHSV(double hue, double saturation, double value);
VELL_API uint32_t RuntimeHSVA(double hue, double saturation, double value, int64_t alpha);
VELL_API uint32_t RuntimeCMY(double cyan, double magenta, double yellow);
VELL_API uint32_t RuntimeCMYA(double cyan, double magenta, double yellow, int64_t alpha);

// 0..255.
VELL_API int64_t readColorRed(uint32_t color);
VELL_API int64_t readColorGreen(uint32_t color);
VELL_API int64_t readColorBlue(uint32_t color);
// 0..1.
VELL_API double readColorHue(uint32_t color);
VELL_API double readColorSaturation(uint32_t color);
VELL_API double readColorValue(uint32_t color);
VELL_API double readColorCyan(uint32_t color);
VELL_API double readColorMagenta(uint32_t color);
VELL_API double readColorYellow(uint32_t color);

// Shows the colour picker at `*value`. True if the user confirms, and `*value` is then the chosen
// colour, opaque. Without a variable it shows nothing and gives false.
VELL_API bool selectColor(uint32_t* value, stringStorage* prompt);

// Each calls the method of that name on a new instance of the application's class
// "Color._ColorClass", and gives 0 or false when the class lacks it.
VELL_API uint32_t Color_AccentThemeColor(void);
VELL_API uint32_t Color_FillColor(void);
VELL_API uint32_t Color_FrameColor(void);
VELL_API uint32_t Color_FromString(stringStorage* hexColor);
VELL_API bool Color_IsDarkMode(void);
VELL_API bool Color_SelectedFromDialog(uint32_t* selectedColor, stringStorage* prompt,
                                       bool showAlpha);

VELL_END_DECLS
