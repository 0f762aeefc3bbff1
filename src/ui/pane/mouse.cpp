#include "ui/pane/mouse.h"

#include <cmath>

#include "core/loop/timeout.h"
#include "ui/gtk/gtk.h"
#include "ui/pane/event_scope.h"
#include "ui/window/window.h"
#include "ui/window/window_list.h"

namespace vell {
namespace {

constexpr uint64_t kDragIntervalMilliseconds = 30;

// A pane releases the capture when it is closed, and none that is closing gets it.
SubPane* gCapturePane = nullptr;

Timeout& CapturePoll() {
  static auto& poll = *new Timeout;
  return poll;
}

constexpr auto kAnyButton = static_cast<GdkModifierType>(
    GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK | GDK_BUTTON4_MASK | GDK_BUTTON5_MASK);

// The release goes where X has grabbed the pointer for the press, and that grab can be lost: GTK
// hands a greyed widget no release, nor any widget that holds it, the window included, and X ends
// the grab with the window of a widget that is hidden or moved into another container, and then
// sends the release to whatever lies under the pointer, another program's window too. Once no
// button is held and no event is left to come in, the release has gone by.
bool HasLostItsRelease() {
  GdkModifierType held{};
  gdk_window_get_pointer(gdk_get_default_root_window(), nullptr, nullptr, &held);
  return !(held & kAnyButton) && !gdk_events_pending();
}

void PollCapture() {
  SubPane& pane = *gCapturePane;
  const EventScope scope(pane);
  // The release has gone by if the handler of the press ran a loop, such as that of a drag.
  if (scope.Closed() || !IsMouseButtonDown(pane)) return ReleaseMouseCapture();
  const Point position = GetMousePositionInWindow(pane);
  if (HasLostItsRelease()) {
    NoteMouseButtonReleased();
    ReleaseMouseCapture();
    return pane.MouseUp(position.x, position.y);
  }
  pane.MouseDrag(position.x, position.y);
}

}  // namespace

ScreenPointer ReadScreenPointer() {
  ScreenPointer pointer;
  if (!gdk_display_get_default()) return pointer;
  GdkModifierType held{};
  gdk_window_get_pointer(gdk_get_default_root_window(), &pointer.x, &pointer.y, &held);
  pointer.isPrimaryButtonHeld = held & GDK_BUTTON1_MASK;
  return pointer;
}

Point GetPaneMousePosition(const SubPane& pane) {
  GdkWindow* window = pane.GetGdkWindow();
  if (!window) return {};
  gint x = 0;
  gint y = 0;
  gdk_window_get_pointer(window, &x, &y, nullptr);
  return {pane.FromDevicePixels(x), pane.FromDevicePixels(y)};
}

Point GetPaneEventPosition(const SubPane& pane, double screenX, double screenY) {
  GdkWindow* window = pane.GetGdkWindow();
  if (!window) return {};
  gint left = 0;
  gint top = 0;
  gdk_window_get_origin(window, &left, &top);
  return pane.PointFromDevicePixels({std::floor(screenX) - left, std::floor(screenY) - top});
}

Point GetPaneMotionPosition(const SubPane& pane, const GdkEventMotion& event) {
  if (!event.window || event.window != pane.GetGdkWindow()) {
    return GetPaneEventPosition(pane, event.x_root, event.y_root);
  }
  return pane.PointFromDevicePixels({std::floor(event.x), std::floor(event.y)});
}

Point GetMousePositionInWindow(const SubPane& pane) {
  const Window* window = GetPaneWindow(&pane);
  return window ? GetPaneMousePosition(*window) : Point{};
}

bool IsMouseButtonDown(const SubPane& pane) {
  const Window* window = GetPaneWindow(&pane);
  return window && window->IsMouseButtonDown();
}

SubPane* GetMouseCapture() { return gCapturePane; }

// A press whose release has gone by, or that a dialog took over, has nothing left to follow.
void SetMouseCapture(SubPane* pane) {
  CapturePoll().Stop();
  gCapturePane = pane && !pane->IsClosing() && IsMouseButtonDown(*pane) ? pane : nullptr;
  if (gCapturePane) CapturePoll().Start(kDragIntervalMilliseconds, PollCapture);
}

void ReleaseMouseCapture() { SetMouseCapture(nullptr); }

void NoteMouseButtonReleased() {
  for (Window* window : GetRunWindows()) window->SetMouseButtonDown(false);
}

void AbandonMousePress() {
  ReleaseMouseCapture();
  NoteMouseButtonReleased();
}

}  // namespace vell
