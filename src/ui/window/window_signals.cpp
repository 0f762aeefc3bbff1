#include "ui/window/window_signals.h"

#include <memory>
#include <optional>
#include <utility>

#include "ui/gtk/pane_signals.h"
#include "ui/input/modifiers.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/focus.h"
#include "ui/pane/mouse.h"
#include "ui/pane/weak_pane.h"
#include "ui/transfer/application_drag.h"
#include "ui/transfer/clipboard.h"
#include "ui/window/menu_enabling.h"
#include "ui/window/window.h"
#include "ui/window/window_keys.h"
#include "ui/window/window_list.h"

namespace vell {

// The handlers that reach into the window.
struct WindowSignals {
  static void OnWindowShow(GtkWidget*, Window* window) { window->HandleShow(); }

  static gboolean OnWindowMapEvent(GtkWidget*, GdkEvent*, Window* window) {
    if (!window->IsClosing()) window->HandleMap();
    return FALSE;
  }

  static gboolean OnWindowConfigureEvent(GtkWidget*, GdkEventConfigure* event, Window* window) {
    if (!window->IsClosing()) window->HandleConfigure(*event);
    return FALSE;
  }

  static void OnWindowScaleNotify(GtkWidget*, GParamSpec*, Window* window) {
    if (!window->IsClosing()) window->HandleScaleChange();
  }
};

namespace {

// The lines that one notch of the wheel stands for.
constexpr double kWheelStep = 3;

std::optional<Point> WheelDelta(GdkScrollDirection direction) {
  switch (direction) {
    case GDK_SCROLL_UP: return Point{0, -kWheelStep};
    case GDK_SCROLL_DOWN: return Point{0, kWheelStep};
    case GDK_SCROLL_LEFT: return Point{-kWheelStep, 0};
    case GDK_SCROLL_RIGHT: return Point{kWheelStep, 0};
    default: return std::nullopt;
  }
}

gboolean OnWindowScrollEvent(GtkWidget* widget, GdkEventScroll* event, Window* window) {
  // An event from inside the content comes by there before it reaches the GtkWindow.
  GtkWidget* source = gtk_get_event_widget(reinterpret_cast<GdkEvent*>(event));
  if (GTK_IS_WINDOW(widget) && source && gtk_widget_get_ancestor(source, GTK_TYPE_FIXED)) {
    return FALSE;
  }
  const std::optional<Point> delta = WheelDelta(event->direction);
  if (!delta || window->IsClosing()) return FALSE;

  const EventScope scope(*window);
  const Point at = GetPaneEventPosition(*window, event->x_root, event->y_root);
  window->MouseWheel(at.x, at.y, delta->x, delta->y);
  return scope.Closed();
}

gboolean OnWindowMotionNotifyEvent(GtkWidget*, GdkEventMotion* event, Window* window) {
  if (window->IsClosing() || IsApplicationDragRunning()) return FALSE;
  const EventScope scope(*window);
  window->UpdateCursor();
  if (GetMouseCapture()) return FALSE;
  const Point at = GetPaneMotionPosition(*window, *event);
  window->MouseMove(at.x, at.y);
  return scope.Closed();
}

struct LaterCrossing {
  WeakPane<Window> window;
  bool isEntry;
};

gboolean ReportCrossing(gpointer data) {
  const std::unique_ptr<LaterCrossing> crossing(static_cast<LaterCrossing*>(data));
  Window* window = crossing->window.Get();
  if (!window) return G_SOURCE_REMOVE;
  crossing->isEntry ? window->WindowMouseEnter() : window->WindowMouseExit();
  return G_SOURCE_REMOVE;
}

gboolean OnWindowCrossingEvent(GtkWidget* widget, GdkEventCrossing* event, Window* window) {
  const bool isOwn = event->window == gtk_widget_get_window(widget);
  if (!isOwn || event->detail == GDK_NOTIFY_INFERIOR || window->IsClosing()) return FALSE;
  // GTK makes these up when a control under the pointer is greyed or made usable again; the
  // pointer has stayed where it was.
  if (event->mode == GDK_CROSSING_STATE_CHANGED) return FALSE;
  if (event->mode == GDK_CROSSING_GTK_GRAB || event->mode == GDK_CROSSING_GTK_UNGRAB) {
    // GTK makes these up as it takes the pointer and gives it back, for a menu that opens or a
    // button that a key pushes, and is in the middle of that: a handler that closed the window
    // would wreck it.
    const bool isEntry = event->type == GDK_ENTER_NOTIFY;
    g_idle_add_full(G_PRIORITY_HIGH, ReportCrossing,
                    new LaterCrossing{WeakPane<Window>(window), isEntry}, nullptr);
    return FALSE;
  }
  const EventScope scope(*window);
  if (event->type == GDK_ENTER_NOTIFY) {
    window->WindowMouseEnter();
  } else {
    window->WindowMouseExit();
  }
  return scope.Closed();
}

bool IsPopup(GtkWidget* widget) {
  GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
  return GTK_IS_WINDOW(top) && gtk_window_get_window_type(GTK_WINDOW(top)) == GTK_WINDOW_POPUP;
}

// A menu joins the group of the window that it belongs to, or else the default group.
bool HasPopupGrab(const Window& window) {
  GtkWindowGroup* group = gtk_window_get_group(window.GetGtkWindow());
  return IsPopup(gtk_window_group_get_current_grab(group)) || IsPopup(gtk_grab_get_current());
}

// The window whose own menu or list has the keyboard: the user still works in it, and it stays
// active until the keyboard goes to another window.
WeakPane<Window>& WindowThatLentFocus() {
  static auto& window = *new WeakPane<Window>;
  return window;
}

gboolean OnWindowFocusInEvent(GtkWidget*, GdkEventFocus*, Window* window) {
  const EventScope scope(*window);
  const WeakPane<Window> lender = std::exchange(WindowThatLentFocus(), {});
  if (lender && lender.Get() != window) lender->Deactivate();
  if (scope.Closed()) return TRUE;
  if (window->IsShown()) ChangeWindowOrder(*window, WindowOrderChange::kMoveToFront);
  // Not before a new window's first frame.
  RequestClipboardTargetsWhenIdle();
  if (lender.Get() != window) window->Activate();
  return scope.Closed();
}

gboolean OnWindowFocusOutEvent(GtkWidget*, GdkEventFocus*, Window* window) {
  const EventScope scope(*window);
  if (HasPopupGrab(*window)) {
    WindowThatLentFocus() = WeakPane<Window>(window);
  } else {
    window->Deactivate();
  }
  ClearKeysDown();
  return scope.Closed();
}

// Hidden or minimized: X has ended the grab of a press in the window, and its release goes
// elsewhere.
gboolean OnWindowUnmapEvent(GtkWidget*, GdkEvent*, Window* window) {
  if (window->IsMouseButtonDown()) AbandonMousePress();
  return FALSE;
}

// The window manager forgets the state of a window that it gives up, and gives it back when it
// takes the window on again: a hidden window stays minimized or maximized all along.
gboolean OnWindowStateEvent(GtkWidget*, GdkEventWindowState* event, Window* window) {
  if (event->new_window_state & GDK_WINDOW_STATE_WITHDRAWN) return FALSE;
  const EventScope scope(*window);
  const auto report = [&](GdkWindowState state, bool (Window::*isIn)() const,
                          void (Window::*entered)()) {
    if (!(event->changed_mask & state) || scope.Closed()) return;
    if (!(event->new_window_state & state)) return window->Restored();
    if (!(window->*isIn)()) (window->*entered)();
  };
  report(GDK_WINDOW_STATE_ICONIFIED, &Window::IsMinimized, &Window::Minimized);
  report(GDK_WINDOW_STATE_MAXIMIZED, &Window::IsMaximized, &Window::Maximized);
  return scope.Closed();
}

// Where Tab takes the focus is the window's to choose. GTK would move it along a chain of its own
// for a Tab that the window leaves alone, such as Ctrl+Tab, onto controls that are no tab stops.
void OnWindowMoveFocus(GtkWidget* widget, GtkDirectionType direction, Window*) {
  if (direction == GTK_DIR_TAB_FORWARD || direction == GTK_DIR_TAB_BACKWARD) {
    g_signal_stop_emission_by_name(widget, "move-focus");
  }
}

// Always true: GTK must not destroy a GtkWindow that its pane still uses.
gboolean OnWindowDeleteEvent(GtkWidget*, GdkEvent*, Window* window) {
  const EventScope scope(*window);
  if (!scope.Closed() && !window->CloseRequest()) window->Hide();
  return TRUE;
}

template <typename Handler>
void Connect(GtkWidget* widget, const char* signal, Handler* handler, Window& window) {
  g_signal_connect(widget, signal, G_CALLBACK(handler), &window);
}

}  // namespace

gboolean OnWindowButtonReleaseEvent(GtkWidget* widget, GdkEventButton* event, Window*) {
  NoteMouseButtonReleased();
  if (SubPane* pane = GetMouseCapture()) OnPaneButtonReleaseEvent(widget, event, pane);
  // The primary button drags; a click of another goes on during the drag.
  if (event->button == GDK_BUTTON_PRIMARY) EndApplicationDrag();
  return TRUE;
}

void ConnectWindowInputSignals(GtkWidget* widget, Window& window) {
  gtk_widget_add_events(widget, kWindowEventMask);
  Connect(widget, "button-press-event", OnPaneButtonPressEvent, window);
  Connect(widget, "button-release-event", OnWindowButtonReleaseEvent, window);
  Connect(widget, "key-press-event", OnWindowKeyPressEvent, window);
}

void ConnectWindowSignals(Window& window) {
  GtkWidget* content = window.GetWidget();
  ConnectDrawSignal(content, window);
  Connect(content, "motion-notify-event", OnWindowMotionNotifyEvent, window);
  Connect(content, "scroll-event", OnWindowScrollEvent, window);

  GtkWidget* frame = GTK_WIDGET(window.GetGtkWindow());
  ConnectWindowInputSignals(frame, window);
  Connect(frame, "show", WindowSignals::OnWindowShow, window);
  Connect(frame, "map-event", WindowSignals::OnWindowMapEvent, window);
  Connect(frame, "unmap-event", OnWindowUnmapEvent, window);
  Connect(frame, "configure-event", WindowSignals::OnWindowConfigureEvent, window);
  Connect(frame, "notify::scale-factor", WindowSignals::OnWindowScaleNotify, window);
  Connect(frame, "delete-event", OnWindowDeleteEvent, window);
  Connect(frame, "key-release-event", OnWindowKeyReleaseEvent, window);
  Connect(frame, "move-focus", OnWindowMoveFocus, window);
  Connect(frame, "enter-notify-event", OnWindowCrossingEvent, window);
  Connect(frame, "leave-notify-event", OnWindowCrossingEvent, window);
  Connect(frame, "focus-in-event", OnWindowFocusInEvent, window);
  Connect(frame, "focus-out-event", OnWindowFocusOutEvent, window);
  Connect(frame, "scroll-event", OnWindowScrollEvent, window);
  Connect(frame, "window-state-event", OnWindowStateEvent, window);
}

void Window::HandleShow() {
  const EventScope scope(*this);
  int functions = GDK_FUNC_MOVE;
  if (mHasCloseBox) functions |= GDK_FUNC_CLOSE;
  if (mHasMaximizeBox) functions |= GDK_FUNC_MAXIMIZE;
  if (mHasMinimizeBox) functions |= GDK_FUNC_MINIMIZE;
  if (mHasGrowBox) functions |= GDK_FUNC_RESIZE;
  if (mFrameType == FrameType::kModalDialog) functions = 0;
  // A window without hints may do everything. Setting them has GDK read the old ones back from the
  // X server first, which would delay the first frame.
  constexpr int kEveryFunction =
      GDK_FUNC_MOVE | GDK_FUNC_CLOSE | GDK_FUNC_MAXIMIZE | GDK_FUNC_MINIMIZE | GDK_FUNC_RESIZE;
  if (functions != kEveryFunction) {
    gdk_window_set_functions(gtk_widget_get_window(GTK_WIDGET(GetGtkWindow())),
                             static_cast<GdkWMFunction>(functions));
  }
  ApplyMinimumSize();

  if (mMenuBar) UpdateMenuEnabling(*this);
  if (scope.Closed() || GetFocusPane() || mFocusPane) return;
  for (const auto& pane : Snapshot(GetPaneOrder())) {
    if (pane && pane->AcceptFocus()) return pane->SetFocus();
  }
}

}  // namespace vell
