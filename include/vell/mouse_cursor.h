// Mouse cursors: "MouseCursor" and the stock cursors.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// Raises PlatformNotSupportedException for a picture without an image or a hot spot outside it.
VELL_API void mouseCursorConstructor(RuntimeObject* self, RuntimeObject* picture, int64_t hotX,
                                     int64_t hotY);
VELL_API void mouseCursorDestructor(RuntimeObject* self);

// Each call makes a new object.
VELL_API RuntimeObject* getArrowCursor(void);
VELL_API RuntimeObject* getWatchCursor(void);
VELL_API RuntimeObject* getIBeamCursor(void);

// The one "_Cursors" object, whose properties follow. Each always answers the same object.
VELL_API RuntimeObject* GetCursorsClass(RuntimeObject* self);
VELL_API RuntimeObject* GetHandOpenCursor(RuntimeObject* self);
VELL_API RuntimeObject* GetHandClosedCursor(RuntimeObject* self);
VELL_API RuntimeObject* GetEastWestCursor(RuntimeObject* self);
VELL_API RuntimeObject* GetNorthSouthCursor(RuntimeObject* self);
VELL_API RuntimeObject* GetNorthEastSouthWestCursor(RuntimeObject* self);
VELL_API RuntimeObject* GetNorthWestSouthEastCursor(RuntimeObject* self);
VELL_API RuntimeObject* GetAllDirectionsCursor(RuntimeObject* self);
VELL_API RuntimeObject* GetTheIBeamCursor(RuntimeObject* self);
VELL_API RuntimeObject* GetStandardPointerCursor(RuntimeObject* self);
VELL_API RuntimeObject* GetWaitCursor(RuntimeObject* self);
VELL_API RuntimeObject* GetSplitterEastWestCursor(RuntimeObject* self);
VELL_API RuntimeObject* GetSplitterNorthSouthCursor(RuntimeObject* self);
VELL_API RuntimeObject* GetFingerPointerCursor(RuntimeObject* self);
VELL_API RuntimeObject* GetCopyCursor(RuntimeObject* self);
VELL_API RuntimeObject* GetShortcutCursor(RuntimeObject* self);
VELL_API RuntimeObject* GetNotAllowedCursor(RuntimeObject* self);
VELL_API RuntimeObject* GetMagLargeCursor(RuntimeObject* self);
VELL_API RuntimeObject* GetMagSmallCursor(RuntimeObject* self);
VELL_API RuntimeObject* GetInvisibleCursor(RuntimeObject* self);

// These do nothing on this platform.
VELL_API void ShowMouseCursor(RuntimeObject* self);
VELL_API void HideMouseCursor(RuntimeObject* self);

VELL_END_DECLS
