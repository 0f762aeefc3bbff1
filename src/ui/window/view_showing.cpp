// Showing and hiding a window: plainly, within a parent, modally and in full screen.

#include <algorithm>

#include "base/check.h"
#include "core/exception/raise.h"
#include "core/loop/main_loop.h"
#include "ui/controls/canvas_control.h"
#include "ui/gtk/gtk.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/mouse.h"
#include "ui/window/view_opening.h"
#include "ui/window/window.h"
#include "vell/window.h"

using namespace vell;

namespace {

constexpr int kNoSizeLimit = 32000;

// The window manager must have seen the new limits before it is asked for the full screen.
constexpr int kStepsForNewLimits = 5;

// Raises unless the parent is an open window.
bool CanBeParent(const RuntimeView& parent, const char* method) {
  if (parent.mWindowPane && !parent.mEmbeddedControl) return true;
  RaiseFrameworkException(
      UnsupportedOperationExceptionClass,
      FormatText("Cannot use a %s as the parent for Window.%s",
                 parent.mEmbeddedControl ? "ContainerControl" : "closed window", method));
  return false;
}

// Opens the window again if it was closed. An embedded container shows in its host instead: a
// window of its own would stand empty beside it and fire its opening and closing events again.
void OpenAndShow(RuntimeView& view, RuntimeView* parent) {
  if (view.mHostView) return WindowVisibleSetter(&view, 0, true);
  view.mVisible = true;
  if (!view.mWindowPane) OpenWindowPane(view, parent);
  Window* window = view.mWindowPane;
  if (!window) return;

  EventScope scope(*window);
  window->MarkShown();
  if (parent) {
    window->ShowWithin(parent->mWindowPane);
  } else {
    window->Show();
  }
}

bool IsUp(const Window* window) { return window && !window->IsClosing() && window->IsShown(); }

// The modal window takes the release of a press under way, which its own window never hears of.
// A window that is closing, as when its own Closing handler asks, is not up: its close waits for
// the handler, and a loop would keep it on the screen for good.
void RunModalLoop(const RuntimeView& view) {
  if (!IsUp(view.mWindowPane)) return;
  AbandonMousePress();
  while (IsUp(view.mWindowPane) && !MainLoopQuitRequested()) {
    const ObjectHandle exception = CallCatchingException([] { RunMainLoopStep(Blocking::kYes); });
    if (exception) return RaiseExceptionKeepingStack(exception.Get());
  }
}

void SetSizeHints(const Window& window, int minWidth, int minHeight, int maxWidth, int maxHeight) {
  GdkGeometry hints = {.min_width = minWidth,
                       .min_height = minHeight,
                       .max_width = maxWidth,
                       .max_height = maxHeight};
  gtk_window_set_geometry_hints(window.GetGtkWindow(), nullptr, &hints,
                                static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
}

void AllowAnySize(Window& window) {
  window.SetResizable(true);
  SetSizeHints(window, 0, 0, kNoSizeLimit, kNoSizeLimit);
  for (int step = 0; step < kStepsForNewLimits && !window.IsClosing(); ++step) {
    RunMainLoopStep(Blocking::kNo);
  }
}

void FixSize(Window& window, const Rect& content) {
  window.SetResizable(false);
  const int width = std::max(window.ToWidgetSize(content.Width()), 1);
  const int height =
      std::max(window.ToWidgetSize(content.Height()), 1) + window.GetTopChromeHeight();
  SetSizeHints(window, width, height, width, height);
  gtk_window_resize(window.GetGtkWindow(), width, height);
}

void EnterFullScreen(RuntimeView& view, Window& window) {
  EventScope scope(window);
  view.mWindowedBounds = view.mBounds;
  if (!view.mGrowIcon) AllowAnySize(window);
  if (!scope.Closed() && view.mFullScreen) gtk_window_fullscreen(window.GetGtkWindow());
}

void LeaveFullScreen(const RuntimeView& view, Window& window) {
  gtk_window_unfullscreen(window.GetGtkWindow());
  if (!view.mGrowIcon) FixSize(window, view.mWindowedBounds);
}

}  // namespace

bool WindowVisibleGetter(RuntimeObject* self, uint32_t) {
  const RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return false;
  return view->mWindowPane ? view->mWindowPane->IsShown() : view->mVisible;
}

void WindowVisibleSetter(RuntimeObject* self, uint32_t parameter, bool visible) {
  if (!VELL_CHECK_AS(self, "view")) return;
  RuntimeView& view = *RecordOrRaise<RuntimeView>(self);
  view.mVisible = visible;
  if (Window* window = view.mWindowPane) {
    EventScope scope(*window);
    visible ? window->MarkShown() : window->Hide();
  } else if (view.mEmbeddedControl) {
    ControlVisibleSetter(view.mEmbeddedControl, parameter, visible);
  }
}

void RuntimeShowWindow(RuntimeObject* self) {
  if (!self) return;
  const ViewHandle view(RecordOrRaise<RuntimeView>(self));
  if (view->mWindowPane) return OpenAndShow(*view, nullptr);
  WindowVisibleSetter(self, 0, true);
}

void RuntimeHideWindow(RuntimeObject* self) {
  if (self) WindowVisibleSetter(self, 0, false);
}

void RuntimeShowWithinWindow(RuntimeObject* self, RuntimeObject* parent, int64_t) {
  if (!parent) return RuntimeShowWindow(self);
  if (!CanBeParent(*RecordOrRaise<RuntimeView>(parent), "ShowWithin") || !self) return;
  const ViewHandle view(RecordOrRaise<RuntimeView>(self));
  const ViewHandle parentView(RecordOrRaise<RuntimeView>(parent));
  OpenAndShow(*view, parentView.Get());
}

void RuntimeShowModal(RuntimeObject* self) { RuntimeShowModalWithinWindow(self, nullptr); }

void RuntimeShowModalWithinWindow(RuntimeObject* self, RuntimeObject* parent) {
  if (!self || (parent && !CanBeParent(*RecordOrRaise<RuntimeView>(parent), "ShowModalWithin"))) {
    return;
  }
  const ViewHandle view(RecordOrRaise<RuntimeView>(self));
  const ViewHandle parentView(AsView(parent));
  OpenAndShow(*view, parentView.Get());
  if (!IsExceptionPending()) RunModalLoop(*view);
}

void WindowMaximize(RuntimeObject* self) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  if (Window* window = view->mWindowPane) window->Maximize();
}

void WindowMinimize(RuntimeObject* self) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  if (Window* window = view->mWindowPane) window->Minimize();
}

void WindowRestore(RuntimeObject* self) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  if (Window* window = view->mWindowPane) window->Restore();
}

bool windowFullScreenGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeView::mFullScreen>(self);
}

void windowFullScreenSetter(RuntimeObject* self, uint32_t, bool fullScreen) {
  if (!VELL_CHECK_AS(self, "view")) return;
  RuntimeView& view = *RecordOrRaise<RuntimeView>(self);
  // A window that is closed and shown again opens as it was left.
  view.mFullScreenRequested = fullScreen;
  if (!view.mWindowPane) return;
  if (std::exchange(view.mFullScreen, fullScreen) == fullScreen) return;
  fullScreen ? EnterFullScreen(view, *view.mWindowPane) : LeaveFullScreen(view, *view.mWindowPane);
}
