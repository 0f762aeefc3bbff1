/* The canvas that stands for a container in its host: "EmbeddedWindowControl" and
 * "EmbeddedContainer". The ewc functions are the handlers of its events, and each fires the
 * container's event of the same meaning. */
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

VELL_API void EmbeddedWindowControlInitializer(RuntimeObject* self);

/* Releases the container, and the container's hold on its members. */
VELL_API void EmbeddedWindowControlFinalizer(RuntimeObject* self);

/* Does nothing: a container opens after the controls in it. */
VELL_API void ewcOpen(RuntimeObject* self);
VELL_API void ewcClose(RuntimeObject* self);
VELL_API void ewcPaint(RuntimeObject* self, RuntimeObject* graphics, RuntimeArray* areas);
VELL_API void ewcScaleFactorChanged(RuntimeObject* self);
VELL_API void ewcGotFocus(RuntimeObject* self);
VELL_API void ewcLostFocus(RuntimeObject* self);

VELL_API void ewcMouseEnter(RuntimeObject* self);
VELL_API void ewcMouseExit(RuntimeObject* self);
VELL_API void ewcMouseMove(RuntimeObject* self, int64_t x, int64_t y);
VELL_API bool ewcMouseDown(RuntimeObject* self, int64_t x, int64_t y);
VELL_API void ewcMouseDrag(RuntimeObject* self, int64_t x, int64_t y);
VELL_API void ewcMouseUp(RuntimeObject* self, int64_t x, int64_t y);
VELL_API bool ewcMouseWheel(RuntimeObject* self, int64_t x, int64_t y, int64_t deltaX,
                            int64_t deltaY);
VELL_API void ewcDropObject(RuntimeObject* self, RuntimeObject* item, int64_t action);

/* These two ask the containers inside the container first, and a key stops at the first handler
 * that takes it. Both do nothing for a container that does not accept the focus, which hears from
 * its window instead. */
VELL_API bool ewcKeyDown(RuntimeObject* self, stringStorage* key);
VELL_API void ewcEnableMenuItems(RuntimeObject* self);

VELL_END_DECLS
