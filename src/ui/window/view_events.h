// The events of windows and containers. The caller keeps the view's pane alive if it goes on to use
// it.
#pragma once

#include "core/object/event.h"
#include "graphics/geometry/units.h"
#include "ui/window/runtime_view.h"

namespace vell {

template <typename Signature>
Event<Signature> ViewEvent(const char* newerName, const char* classicName) {
  return {DesktopWindowClass, newerName, WindowClass, classicName};
}

template <typename Signature>
Event<Signature> ViewEvent(const char* name) {
  return ViewEvent<Signature>(name, name);
}

namespace view_events {

inline const auto kLayout = ViewEvent<void()>("Layout");
inline const auto kCreateControls = ViewEvent<void()>("CreateControls");
inline const auto kAddMenuHandlers = ViewEvent<void(RuntimeObject* view)>("AddMenuHandlers");
inline const auto kSetupBindings = ViewEvent<void()>("SetupBindings");
inline const auto kOpening = ViewEvent<void()>("Opening", "Open");
inline const auto kClosing = ViewEvent<void()>("Closing", "Close");

inline const auto kMoved = ViewEvent<void()>("Moved");
inline const auto kResizing = ViewEvent<void()>("Resizing");
inline const auto kResized = ViewEvent<void()>("Resized");
inline const auto kMinimized = ViewEvent<void()>("Minimized", "Minimize");
inline const auto kMaximized = ViewEvent<void()>("Maximized", "Maximize");
inline const auto kRestored = ViewEvent<void()>("Restored", "Restore");
inline const auto kScaleFactorChanged = ViewEvent<void()>("ScaleFactorChanged");
inline const auto kContentsChanged = ViewEvent<void()>("ContentsChanged");
inline const auto kMenuBarSelected = ViewEvent<void()>("MenuBarSelected", "EnableMenuItems");
inline const auto kPaint = ViewEvent<void(RuntimeObject* graphics, RuntimeArray* areas)>("Paint");

inline const auto kKeyDown = ViewEvent<bool(stringStorage* key)>("KeyDown");
inline const auto kKeyUp = ViewEvent<bool(stringStorage* key)>("KeyUp");
inline const auto kMouseDown = ViewEvent<bool(int64_t x, int64_t y)>("MouseDown");
inline const auto kMouseDrag = ViewEvent<void(int64_t x, int64_t y)>("MouseDrag");
inline const auto kMouseUp = ViewEvent<void(int64_t x, int64_t y)>("MouseUp");
inline const auto kMouseMove = ViewEvent<void(int64_t x, int64_t y)>("MouseMove");
inline const auto kMouseEnter = ViewEvent<void()>("MouseEnter");
inline const auto kMouseExit = ViewEvent<void()>("MouseExit");
inline const auto kMouseWheel =
    ViewEvent<bool(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY)>("MouseWheel");

}  // namespace view_events

// True when the handler refuses to close.
bool FireCancelClosing(RuntimeView* form, bool appQuitting);

// Activating a window first shows or hides the menu bar as the window asks.
void FireWindowActivateEvent(RuntimeView& view);
void FireWindowDeactivateEvent(RuntimeView& view);

// True when the handler took charge of the menu, or of the chosen item.
bool FireWindowConstructContextualMenu(RuntimeView& view, RuntimeObject* menu, Point position);
bool FireWindowContextualMenuAction(RuntimeView& view, RuntimeObject* item);

}  // namespace vell
