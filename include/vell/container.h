// Containers: "ContainerControl" and "DesktopContainer". A container is designed like a window and
// placed like a control: a hidden control stands for it in its host, and the properties here are
// that control's. They do nothing, or answer zero, once the container is closed.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// Puts the container into an open window or an embedded container and fires its opening events. A
// width or height of -1 keeps the designed one. Raises NilObjectException for a Nil host, and
// UnsupportedOperationException when the host is not in an open window or is inside the container.
VELL_API void EmbedWithin(RuntimeObject* self, RuntimeObject* host, int64_t left, int64_t top,
                          int64_t width, int64_t height);

// The same. While the host opens, the container's opening events are left to the host.
VELL_API void EmbedWithinInternal(RuntimeObject* self, RuntimeObject* host, int64_t left,
                                  int64_t top, int64_t width, int64_t height, bool whileHostOpens);

// The same inside a control, from its corner. A closed control raises InvalidParentException, a
// closed container UnsupportedOperationException.
VELL_API void EmbedWithinControl(RuntimeObject* self, RuntimeObject* control, int64_t left,
                                 int64_t top, int64_t width, int64_t height);

// The same on one page, counted from 0, of a tab or page panel.
VELL_API void EmbedWithinPanel(RuntimeObject* self, RuntimeObject* panel, int64_t page,
                               int64_t left, int64_t top, int64_t width, int64_t height);

// Applies Enabled and Visible to the container's controls and fires its first "Resized".
VELL_API void FireEWindowInitialResizeEvent(RuntimeObject* self);

// A field of the control's record, by its offset from the start of the object.
VELL_API int64_t eWindowIntPassThroughGetter(RuntimeObject* self, uint32_t wordOffset);
VELL_API bool eWindowBoolPassThroughGetter(RuntimeObject* self, uint32_t byteOffset);
VELL_API void eWindowBoolPassThroughSetter(RuntimeObject* self, uint32_t byteOffset, bool value);
VELL_API stringStorage* eWindowStringPassThroughGetter(RuntimeObject* self, uint32_t byteOffset);

// The control that stands for the container.
VELL_API RuntimeObject* eWindowControlGetter(RuntimeObject* self, uint32_t parameter);

// The classic Window is the host, the newer one the outermost window.
VELL_API RuntimeObject* eWindowContainingWindowGettter(RuntimeObject* self, uint32_t parameter);
VELL_API RuntimeObject* DesktopContainer_WindowGetter(RuntimeObject* self);

// Names the member of the future host inside which the container will be placed.
VELL_API void eWindowInitialParentSetter(RuntimeObject* self, uint32_t parameter,
                                         stringStorage* name);

VELL_API RuntimeObject* eWindowParentGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void eWindowParentSetter(RuntimeObject* self, uint32_t parameter, RuntimeObject* parent);
VELL_API int64_t eWindowTabPanelIndexGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void eWindowTabPanelIndexSetter(RuntimeObject* self, uint32_t parameter, int64_t page);
VELL_API int64_t eWindowTabIndexGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void eWindowTabIndexSetter(RuntimeObject* self, uint32_t parameter, int64_t index);
VELL_API stringStorage* eWindowHelpTagGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void eWindowHelpTagSetter(RuntimeObject* self, uint32_t parameter, stringStorage* text);
VELL_API bool eWindowTabStopGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void eWindowTabStopSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool eWindowEnabledGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void eWindowEnabledSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool eWindowAutoDeactivateGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void eWindowAutoDeactivateSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool eWindowLockLeftGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void eWindowLockLeftSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool eWindowLockTopGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void eWindowLockTopSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool eWindowLockRightGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void eWindowLockRightSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool eWindowLockBottomGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void eWindowLockBottomSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool eWindowAcceptFocusGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void eWindowAcceptFocusSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool eWindowAcceptTabsGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void eWindowAcceptTabsSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool eWindowUseFocusRingGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void eWindowUseFocusRingSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool eWindowEraseBackgroundGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void eWindowEraseBackgroundSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool eWindowDoubleBufferGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void eWindowDoubleBufferSetter(RuntimeObject* self, uint32_t parameter, bool value);

// A closed container counts as transparent.
VELL_API bool eWindowTransparentGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void eWindowTransparentSetter(RuntimeObject* self, uint32_t parameter, bool value);

VELL_END_DECLS
