// Windows: "Window" and "DesktopWindow". Containers derive from them, and where a container differs
// it answers as the control that stands for it in its host window would.
//
// `parameter` is the word of the property's record; it is ignored unless it has another name.
#pragma once

#include "vell/control.h"
#include "vell/types.h"

VELL_BEGIN_DECLS

// The `which` of the size limits.
enum { kVellMinWidth = 0, kVellMinHeight = 1, kVellMaxWidth = 2, kVellMaxHeight = 3 };

// Called for every new window or container. Fires "Layout" and "CreateControls"; a window also gets
// its pane, and fires "AddMenuHandlers" and "SetupBindings".
VELL_API void RuntimeCreateWindow(RuntimeObject* self);

// Fires a window's opening events; a container's wait until it is embedded.
VELL_API void WindowDefaultConstructor(RuntimeObject* self);

// Fires "Opening" of each container and control, then of the window itself. A second call, as from
// a handler of those events, fires nothing.
VELL_API void FireWindowOpenEvents(RuntimeObject* self);

VELL_API void RuntimeViewDestructor(RuntimeObject* self);

// The open implicit instance of a window class. After an answer of Nil, the next window of that
// class becomes the implicit instance.
VELL_API RuntimeObject* RuntimeGetImplicitWindow(stringStorage* className);

// The open windows, front first. An index out of range gives Nil.
VELL_API int32_t getWindowCount(void);
VELL_API RuntimeObject* getWindow(int64_t index);

// Creates an object that knows its window, but is not yet one of its members.
VELL_API RuntimeObject* WindowAllocateObject(RuntimeObject* self, RuntimeClass* type);

// Makes the object a member under `name`, or under name$index when it belongs to a control set.
// After "CreateControls" it takes the first free index, and a control opens at once.
VELL_API void WindowAddControl(RuntimeObject* self, stringStorage* name, RuntimeObject* object);
VELL_API void WindowAddMenuHandler(RuntimeObject* self, stringStorage* name,
                                   VellMenuHandler handler);

// A member by name, or Nil. RuntimeControlFetch alone adds no reference.
VELL_API RuntimeObject* RuntimeControlFetch(RuntimeObject* self, stringStorage* name);
VELL_API RuntimeObject* RuntimeControlReference(RuntimeObject* self, stringStorage* name);
VELL_API RuntimeObject* RuntimeControlArrayItemReference(RuntimeObject* self, stringStorage* name,
                                                         int64_t index);

// All members, in the order they were added or sorted by key. An index out of range gives Nil.
VELL_API int64_t WindowGetObjectCount(RuntimeObject* self);
VELL_API RuntimeObject* WindowGetObject(RuntimeObject* self, int64_t index);
VELL_API stringStorage* WindowGetObjectName(RuntimeObject* self, int64_t index);
VELL_API RuntimeObject* WindowGetAscendingOrderedObject(RuntimeObject* self, int64_t index);
VELL_API stringStorage* WindowGetAscendingOrderedObjectName(RuntimeObject* self, int64_t index);
VELL_API RuntimeObject* WindowGetDescendingOrderedObject(RuntimeObject* self, int64_t index);
VELL_API stringStorage* WindowGetDescendingOrderedObjectName(RuntimeObject* self, int64_t index);

// The classic controls; all controls, a container in place of its stand-in control; and the members
// that are neither control nor newer window. An index out of range raises OutOfBoundsException.
VELL_API int64_t windowControlCountGetter(RuntimeObject* self);
VELL_API RuntimeObject* windowControl(RuntimeObject* self, int64_t index);
VELL_API int64_t DesktopWindow_ControlCountGetter(RuntimeObject* self);
VELL_API RuntimeObject* DesktopWindow_ControlGetter(RuntimeObject* self, int64_t index);
VELL_API int64_t DesktopWindow_ObjectCountGetter(RuntimeObject* self);
VELL_API RuntimeObject* DesktopWindow_ObjectGetter(RuntimeObject* self, int64_t index);

// Focus is the control with the keyboard focus; setting Nil gives it to the window itself.
VELL_API RuntimeObject* WindowFocusGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void WindowFocusSetter(RuntimeObject* self, uint32_t parameter, RuntimeObject* control);
VELL_API void WindowFocusNext(RuntimeObject* self);
VELL_API void WindowFocusPrevious(RuntimeObject* self);
VELL_API void formSetFocus(RuntimeObject* self, uintptr_t unused1, uintptr_t unused2);
VELL_API void clearFocus(void);

// Setting Visible shows the window on the next pass of the main loop; Show does so at once.
VELL_API bool WindowVisibleGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void WindowVisibleSetter(RuntimeObject* self, uint32_t parameter, bool visible);
VELL_API void RuntimeShowWindow(RuntimeObject* self);
VELL_API void RuntimeHideWindow(RuntimeObject* self);

// A parent that is a container, or closed, raises UnsupportedOperationException.
VELL_API void RuntimeShowWithinWindow(RuntimeObject* self, RuntimeObject* parent, int64_t unused);

// These run the main loop until the window is hidden or closed, the application quits, or a handler
// raises an exception, which is then left pending for the caller.
VELL_API void RuntimeShowModal(RuntimeObject* self);
VELL_API void RuntimeShowModalWithinWindow(RuntimeObject* self, RuntimeObject* parent);

// `side` is 1 for left, 2 for top, 3 for right, else bottom. The popover points at (x, y) of the
// control, or at all of it when either is -1. The window closes with the popover. It is only
// hidden when another popover is open or the control is not on the screen.
VELL_API void DesktopWindow_ShowAsPopover(RuntimeObject* self, RuntimeObject* parentControl,
                                          int64_t side, bool unused, bool animated, int64_t x,
                                          int64_t y);

// "CancelClosing" may refuse.
VELL_API void RuntimeCloseWindow(RuntimeObject* self);

VELL_API void WindowMaximize(RuntimeObject* self);
VELL_API void WindowMinimize(RuntimeObject* self);
VELL_API void WindowRestore(RuntimeObject* self);
VELL_API bool windowFullScreenGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void windowFullScreenSetter(RuntimeObject* self, uint32_t parameter, bool fullScreen);

// The content's place on the screen, in points. Setting it does nothing in full screen.
VELL_API int64_t windowPosGetter(RuntimeObject* self, uint32_t which);
VELL_API void windowPosSetter(RuntimeObject* self, uint32_t which, int64_t value);
VELL_API void WindowMove(RuntimeObject* self, int64_t left, int64_t top, int64_t width,
                         int64_t height);

// The same with the window manager's frame. A size below 1 raises OutOfBoundsException.
VELL_API void WindowGetFrameBounds(RuntimeObject* self, int64_t* left, int64_t* top, int64_t* width,
                                   int64_t* height);
VELL_API void WindowSetFrameBounds(RuntimeObject* self, int64_t left, int64_t top, int64_t width,
                                   int64_t height);

// 0 means no limit.
VELL_API int64_t windowMinMaxWidthHeightGetter(RuntimeObject* self, uint32_t which);
VELL_API void windowMinMaxWidthHeightSetter(RuntimeObject* self, uint32_t which, int64_t value);

// These take effect when the window opens.
VELL_API int64_t windowFrameGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void windowFrameSetter(RuntimeObject* self, uint32_t parameter, int64_t frame);
VELL_API int64_t windowPlacementGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void windowPlacementSetter(RuntimeObject* self, uint32_t parameter, int64_t placement);
VELL_API bool windowCloseBoxGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void windowCloseBoxSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool windowGrowIconGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void windowGrowIconSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool windowZoomIconGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void windowZoomIconSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool WindowMinimizeButtonGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void WindowMinimizeButtonSetter(RuntimeObject* self, bool value);
VELL_API int64_t WindowMacProcIDGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void WindowMacProcIDSetter(RuntimeObject* self, int64_t value);

// These are kept but change nothing here; an open window always resizes live.
VELL_API bool WindowFullScreenButtonGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void WindowFullScreenButtonSetter(RuntimeObject* self, bool value);
VELL_API bool WindowCompositeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void WindowCompositeSetter(RuntimeObject* self, bool value);
VELL_API bool windowLiveResizeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void windowLiveResizeSetter(RuntimeObject* self, uint32_t parameter, bool value);

VELL_API stringStorage* windowTitleGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void windowTitleSetter(RuntimeObject* self, uint32_t parameter, stringStorage* title);
VELL_API bool DesktopWindow_HasTitleBarGetter(RuntimeObject* self);
VELL_API void DesktopWindow_HasTitleBarSetter(RuntimeObject* self, bool value);

// Every assignment fires "ContentsChanged" once the window has opened.
VELL_API bool WindowGetContentsChanged(RuntimeObject* self);
VELL_API void WindowSetContentsChanged(RuntimeObject* self, bool changed);

VELL_API RuntimeObject* WindowMenuBarGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void WindowMenuBarSetter(RuntimeObject* self, uint32_t parameter, RuntimeObject* menuBar);
VELL_API bool windowMenusVisibleGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void windowMenusVisibleSetter(RuntimeObject* self, uint32_t parameter, bool visible);

// Decides which items of a menu bar are enabled; Nil stands for the front window's.
VELL_API void enableMenuItems(RuntimeObject* menuBar);

// The background is a Color, or for the newer class an object that converts to one.
VELL_API uint32_t windowBackColorGetter(RuntimeObject* self);
VELL_API void windowBackColorSetter(RuntimeObject* self, uint32_t color);
VELL_API RuntimeObject* DesktopWindow_BackgroundColorGetter(RuntimeObject* self);
VELL_API void DesktopWindow_BackgroundColorSetter(RuntimeObject* self, RuntimeObject* color);
VELL_API bool windowHasBackColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void windowHasBackColorSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API RuntimeObject* windowBackdropGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void windowBackdropSetter(RuntimeObject* self, uint32_t parameter, RuntimeObject* picture);
VELL_API void DesktopWindow_ThemeChanged(RuntimeObject* self);

VELL_API RuntimeObject* WindowMouseCursorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void formMouseCursorSetter(RuntimeObject* self, uint32_t parameter, RuntimeObject* cursor);
VELL_API int64_t windowMouseXGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t windowMouseYGetter(RuntimeObject* self, uint32_t parameter);

// The GtkWindow, or a container's GtkWidget.
VELL_API void* WindowHandleGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void* WindowToWindowPtr(RuntimeObject* self);

// These belong to other platforms and always answer Nil.
VELL_API void* windowWindowPtrGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void* windowHWNDGetter(RuntimeObject* self, uint32_t parameter);
VELL_API RuntimeObject* WindowDockItemGetter(RuntimeObject* self);
VELL_API RuntimeObject* WindowControlFromPoint(RuntimeObject* self, int64_t x, int64_t y);

VELL_API double WindowGetScaleFactor(RuntimeObject* self);

// A transparent Picture of that many points at the window's scale. A side of less than 1 or more
// than 32767 pixels raises InvalidArgumentException.
VELL_API RuntimeObject* WindowBitmapForCaching(RuntimeObject* self, int64_t width, int64_t height);

// Refreshing draws at once, invalidating later.
VELL_API void formRefresh(RuntimeObject* self, bool erase);
VELL_API void formRefreshRect(RuntimeObject* self, int64_t x, int64_t y, int64_t width,
                              int64_t height, bool erase);
VELL_API void WindowInvalidate(RuntimeObject* self, bool erase);
VELL_API void WindowInvalidateRect(RuntimeObject* self, int64_t x, int64_t y, int64_t width,
                                   int64_t height, bool erase);
VELL_API void WindowForceUpdateFrontBuffer(RuntimeObject* self);
VELL_API void formDrawInto(RuntimeObject* self, RuntimeObject* graphics, int64_t x, int64_t y,
                           bool unused);

VELL_API void formAcceptTextDrop(RuntimeObject* self);
VELL_API void formAcceptPictureDrop(RuntimeObject* self);
VELL_API void formAcceptMacDataDrop(RuntimeObject* self, stringStorage* type);
VELL_API void formAcceptFileDrop(RuntimeObject* self, stringStorage* fileType);

VELL_END_DECLS
