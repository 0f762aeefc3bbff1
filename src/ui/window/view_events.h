// The events of windows and containers. The caller keeps the view's pane alive if it goes on to use
// it.
#pragma once

#include "core/object/event.h"
#include "graphics/geometry/units.h"
#include "ui/window/runtime_view.h"

namespace vell {

template <typename Signature>
constexpr Event<Signature> ViewEvent(std::string_view newerName, std::string_view classicName) {
  return {DesktopWindowClass, newerName, WindowClass, classicName};
}

template <typename Signature>
constexpr Event<Signature> ViewEvent(std::string_view name) {
  return ViewEvent<Signature>(name, name);
}

namespace view_events {

inline constexpr auto kLayout = ViewEvent<void()>("Layout");
inline constexpr auto kCreateControls = ViewEvent<void()>("CreateControls");
inline constexpr auto kAddMenuHandlers = ViewEvent<void(RuntimeObject* view)>("AddMenuHandlers");
inline constexpr auto kSetupBindings = ViewEvent<void()>("SetupBindings");
inline constexpr auto kOpening = ViewEvent<void()>("Opening", "Open");
inline constexpr auto kClosing = ViewEvent<void()>("Closing", "Close");

inline constexpr auto kMoved = ViewEvent<void()>("Moved");
inline constexpr auto kResizing = ViewEvent<void()>("Resizing");
inline constexpr auto kResized = ViewEvent<void()>("Resized");
inline constexpr auto kMinimized = ViewEvent<void()>("Minimized", "Minimize");
inline constexpr auto kMaximized = ViewEvent<void()>("Maximized", "Maximize");
inline constexpr auto kRestored = ViewEvent<void()>("Restored", "Restore");
inline constexpr auto kScaleFactorChanged = ViewEvent<void()>("ScaleFactorChanged");
inline constexpr auto kContentsChanged = ViewEvent<void()>("ContentsChanged");
inline constexpr auto kMenuBarSelected = ViewEvent<void()>("MenuBarSelected", "EnableMenuItems");
inline constexpr auto kPaint =
    ViewEvent<void(RuntimeObject* graphics, RuntimeArray* areas)>("Paint");

inline constexpr auto kKeyDown = ViewEvent<bool(stringStorage* key)>("KeyDown");
inline constexpr auto kKeyUp = ViewEvent<bool(stringStorage* key)>("KeyUp");
inline constexpr auto kMouseDown = ViewEvent<bool(int64_t x, int64_t y)>("MouseDown");
inline constexpr auto kMouseDrag = ViewEvent<void(int64_t x, int64_t y)>("MouseDrag");
inline constexpr auto kMouseUp = ViewEvent<void(int64_t x, int64_t y)>("MouseUp");
inline constexpr auto kMouseMove = ViewEvent<void(int64_t x, int64_t y)>("MouseMove");
inline constexpr auto kMouseEnter = ViewEvent<void()>("MouseEnter");
inline constexpr auto kMouseExit = ViewEvent<void()>("MouseExit");
inline constexpr auto kMouseWheel =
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
