// "MDIWindow" and "DesktopMDIWindow". This platform has no multiple-document window: the object
// keeps some properties, shows nothing and fires no event.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

VELL_API void MDIWindowConstructor(RuntimeObject* self);
VELL_API void MDIWindowDestructor(RuntimeObject* self);

// A limit keeps the low 16 bits of its value.
VELL_API int64_t MDIWindowMinWidthGetter(RuntimeObject* self);
VELL_API void MDIWindowMinWidthSetter(RuntimeObject* self, int64_t value);
VELL_API int64_t MDIWindowMinHeightGetter(RuntimeObject* self);
VELL_API void MDIWindowMinHeightSetter(RuntimeObject* self, int64_t value);
VELL_API int64_t MDIWindowMaxWidthGetter(RuntimeObject* self);
VELL_API void MDIWindowMaxWidthSetter(RuntimeObject* self, int64_t value);
VELL_API int64_t MDIWindowMaxHeightGetter(RuntimeObject* self);
VELL_API void MDIWindowMaxHeightSetter(RuntimeObject* self, int64_t value);

// `which` is kVellLeft, kVellTop, kVellWidth or kVellHeight of vell/control.h.
VELL_API int64_t MDIWindowPosGetter(RuntimeObject* self, uint32_t which);
VELL_API void MDIWindowPosSetter(RuntimeObject* self, uint32_t which, int64_t value);

VELL_API bool MDIWindowVisibleGetter(RuntimeObject* self);
VELL_API void MDIWindowVisibleSetter(RuntimeObject* self, uint32_t parameter, bool visible);

// The title is always empty and the handle null; the methods do nothing.
VELL_API stringStorage* MDIWindowTitleGetter(RuntimeObject* self);
VELL_API void MDIWindowTitleSetter(RuntimeObject* self, uint32_t parameter, stringStorage* title);
VELL_API void* MDIWindowHandleGetter(RuntimeObject* self);
VELL_API void MDIWindowMaximize(RuntimeObject* self);
VELL_API void MDIWindowMinimize(RuntimeObject* self);
VELL_API void MDIWindowRestore(RuntimeObject* self);

VELL_END_DECLS
