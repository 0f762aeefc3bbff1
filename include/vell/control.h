// What every control has: "Control" and "RectControl", "DesktopControl" and "DesktopUIControl".
//
// A control's object exists before its pane and outlives it. Every setter works without a pane and
// the pane starts from the stored values; whatever needs the pane does nothing, or answers zero,
// without one. `parameter` is the word of the property's record; it is ignored unless it has
// another name.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// The Index of a control that is not a member of a control set.
#define VELL_NO_CONTROL_INDEX INT64_C(0x80000000)

// The `which` of the position properties of controls and windows.
enum { kVellLeft = 0, kVellTop = 1, kVellWidth = 2, kVellHeight = 3 };

// Answers whether it dealt with the menu item of that name and Index.
typedef bool (*VellMenuHandler)(RuntimeObject* owner, int64_t index);

VELL_API void RuntimeControlInitializer(RuntimeObject* self);
VELL_API void RuntimeControlFinalizer(RuntimeObject* self);
VELL_API void RectControlDefaultConstructor(RuntimeObject* self);

// The "CreatePane" handler of the classes that show nothing.
VELL_API void NilCreatePane(RuntimeObject* self);

// Calls the setters that a layout string names, in its order. Each entry is a property name, one
// separator byte (a space or NUL) and the value: the bytes of a number in the machine's order, or a
// 32-bit length and that many bytes of UTF-8 for a String or Text. The walk ends at the first entry
// that cannot be applied.
VELL_API void RuntimeMassPropertySetter(RuntimeObject* self, stringStorage* layout);

// Closes the control and those inside it, innermost first, and renumbers its control set.
VELL_API void ControlClose(RuntimeObject* self);

VELL_API stringStorage* ControlNameGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void ControlNameSetter(RuntimeObject* self, stringStorage* name);
VELL_API int64_t ControlIndexGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void ControlIndexSetter(RuntimeObject* self, int64_t index);

// The page that holds the control: TabPanelIndex counts from 1, PanelIndex from 0.
VELL_API int64_t ControlTabPanelIndexGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void ControlTabPanelIndexSetter(RuntimeObject* self, uint32_t parameter, int64_t page);
VELL_API int64_t ControlPanelIndexGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void ControlPanelIndexSetter(RuntimeObject* self, uint32_t parameter, int64_t page);

// Visible also reads false while an enclosing control is hidden.
VELL_API bool ControlVisibleGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void ControlVisibleSetter(RuntimeObject* self, uint32_t parameter, bool visible);
VELL_API bool controlEnabledGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void controlEnabledSetter(RuntimeObject* self, uint32_t parameter, bool enabled);
VELL_API bool controlAutoDeactivateGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void controlAutoDeactivateSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool controlActiveGetter(RuntimeObject* self, uint32_t parameter);
VELL_API bool ControlTransparentGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void ControlTransparentSetter(RuntimeObject* self, uint32_t parameter, bool transparent);
VELL_API stringStorage* RectControlHelpTagGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void controlHelpTagSetter(RuntimeObject* self, uint32_t parameter, stringStorage* text);
VELL_API RuntimeObject* RectControlMouseCursorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void controlMouseCursorSetter(RuntimeObject* self, uint32_t parameter,
                                       RuntimeObject* cursor);

VELL_API bool RectControlTabStopGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void ControlTabStopSetter(RuntimeObject* self, uint32_t parameter, bool tabStop);
VELL_API int64_t ControlTabIndexGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void ControlTabIndexSetter(RuntimeObject* self, uint32_t parameter, int64_t index);
VELL_API void RuntimeSetFocus(RuntimeObject* self);

// The edges that keep their distance from the parent's when that is resized.
VELL_API bool controlLockLeftGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void controlLockLeftSetter(RuntimeObject* self, uint32_t parameter, bool locked);
VELL_API bool controlLockTopGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void controlLockTopSetter(RuntimeObject* self, uint32_t parameter, bool locked);
VELL_API bool controlLockRightGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void controlLockRightSetter(RuntimeObject* self, uint32_t parameter, bool locked);
VELL_API bool controlLockBottomGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void controlLockBottomSetter(RuntimeObject* self, uint32_t parameter, bool locked);

// Points, from the corner of the window or container that owns the control. A width or height set
// on its own is cut to 16 bits.
VELL_API int64_t ctlPosGetter(RuntimeObject* self, uint32_t which);
VELL_API void ctlPosSetter(RuntimeObject* self, uint32_t which, int64_t value);
VELL_API void RuntimeControlMove(RuntimeObject* self, int64_t left, int64_t top, int64_t width,
                                 int64_t height);
VELL_API int64_t RuntimeControlDefaultWidth(RuntimeObject* self);
VELL_API int64_t RuntimeControlDefaultHeight(RuntimeObject* self);

// The pointer's position in the outermost window.
VELL_API int64_t controlMouseXGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t controlMouseYGetter(RuntimeObject* self, uint32_t parameter);

// The control's GtkWidget.
VELL_API void* controlMacControlHandleGetter(RuntimeObject* self, uint32_t parameter);

// The classic Window is the window or container that owns the control, the newer one the outermost
// window.
VELL_API RuntimeObject* controlWindowGetter(RuntimeObject* self, uint32_t parameter);
VELL_API RuntimeObject* DesktopControl_WindowGetter(RuntimeObject* self);

// The classic Parent is a control or Nil; the newer one may also be a container or the window. A
// parent in another window, or inside the control itself, raises InvalidParentException.
VELL_API RuntimeObject* ControlParentGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void ControlParentSetter(RuntimeObject* self, uint32_t parameter, RuntimeObject* parent);
VELL_API RuntimeObject* DesktopUIControl_ParentGetter(RuntimeObject* self);
VELL_API void DesktopUIControl_ParentSetter(RuntimeObject* self, RuntimeObject* parent);

// Names the member of the control's window inside which its pane will be created.
VELL_API void ControlInitialParentSetter(RuntimeObject* self, uint32_t parameter,
                                         stringStorage* name);

// The handler is offered the menu items of that name while the control has the focus.
VELL_API void ControlAddMenuHandler(RuntimeObject* self, stringStorage* name,
                                    VellMenuHandler handler);

// Refreshing draws at once, invalidating later. Rectangles are relative to the control.
VELL_API void RuntimeControlRefresh(RuntimeObject* self, bool erase);
VELL_API void RuntimeControlRefreshRect(RuntimeObject* self, int64_t x, int64_t y, int64_t width,
                                        int64_t height, bool erase);
VELL_API void RuntimeControlInvalidate(RuntimeObject* self, bool erase);
VELL_API void RuntimeControlInvalidateRect(RuntimeObject* self, int64_t x, int64_t y, int64_t width,
                                           int64_t height, bool erase);
VELL_API void RuntimeControlDrawInto(RuntimeObject* self, RuntimeObject* graphics, int64_t x,
                                     int64_t y);

VELL_API void controlAcceptTextDrop(RuntimeObject* self);
VELL_API void controlAcceptPictureDrop(RuntimeObject* self);
VELL_API void controlAcceptMacDataDrop(RuntimeObject* self, stringStorage* type);
VELL_API void controlAcceptFileDrop(RuntimeObject* self, stringStorage* fileType);

VELL_END_DECLS
