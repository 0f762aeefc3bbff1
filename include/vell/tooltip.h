// The application's one free-standing tooltip: a small window with a line of text, which wraps
// when it is wider than the screen.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// Shows the tooltip with its top-left corner at a point of the screen, in pixels, or moves it
// there with the new text. With `autoHide` it hides itself as soon as the pointer moves, or goes
// over it; without, it stays until HideTooltip.
VELL_API void ShowTooltip(stringStorage* text, int64_t x, int64_t y, bool autoHide);
VELL_API void HideTooltip(void);

VELL_END_DECLS
