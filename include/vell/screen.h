// "Screen" and "DesktopDisplay": the desktop as it was when the object was made, in points. All
// monitors together are one screen.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

VELL_API int64_t getScreenCount(void);

// Raises OutOfBoundsException for an index without a screen.
VELL_API RuntimeObject* getScreen(int64_t index);

// Takes any index.
VELL_API RuntimeObject* DesktopDisplay_DisplayAt(int64_t index);

VELL_API int64_t screenLeftGetter(RuntimeObject* self);
VELL_API int64_t screenTopGetter(RuntimeObject* self);
VELL_API int64_t screenWidthGetter(RuntimeObject* self);
VELL_API int64_t screenHeightGetter(RuntimeObject* self);

// The area that panels and docks leave free.
VELL_API int64_t ScreenAvailableLeftGetter(RuntimeObject* self);
VELL_API int64_t ScreenAvailableTopGetter(RuntimeObject* self);
VELL_API int64_t ScreenAvailableWidthGetter(RuntimeObject* self);
VELL_API int64_t ScreenAvailableHeightGetter(RuntimeObject* self);

// Bits for each pixel.
VELL_API int32_t screenDepthGetter(RuntimeObject* self);
VELL_API double ScreenScaleFactorGetter(RuntimeObject* self);

VELL_END_DECLS
