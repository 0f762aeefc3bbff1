#include "ui/window/window_list.h"

#include <algorithm>

#include "ui/gtk/gtk.h"
#include "ui/gtk/optional_functions.h"
#include "ui/pane/event_scope.h"
#include "ui/window/window.h"

namespace vell {
namespace {

struct Windows {
  std::vector<Window*> byAge;
  std::vector<Window*> frontToBack;
  WeakPane<Window> popover;
};

Windows& AllWindows() {
  static auto& windows = *new Windows;
  return windows;
}

bool IsPending(const Window* window) {
  return window->IsShown() && !window->IsClosing() && !window->IsOnScreen();
}

bool ProvidesMenuBar(const Window* window) {
  if (!window->IsShown()) return false;
  if (FrameTypeCategory(window->GetFrameType()) != FrameCategory::kFloating) return true;
  return window->IsRuntimeWindow() && window->GetMenuBarWidget();
}

gboolean RefuseFocusMove(GtkWidget*, GtkDirectionType, gpointer) { return TRUE; }

// GTK would give the focus to the widget at the top left, taking it from another window's pane
// before that window has remembered it. The window chooses its first focus itself.
void PutOnScreen(Window& window) {
  const EventScope scope(window);
  // The bars that were added meanwhile go above the content, which appears where it was asked for.
  const Rect content = window.GetScreenBounds();
  window.MoveTo(content.left, content.top);
  window.RealizeWithGeometryHints();
  GtkWidget* widget = GTK_WIDGET(window.GetGtkWindow());
  const gulong refusal = g_signal_connect(widget, "focus", G_CALLBACK(RefuseFocusMove), nullptr);
  gtk_widget_show(widget);
  g_signal_handler_disconnect(widget, refusal);
}

}  // namespace

void ChangeWindowOrder(Window& window, WindowOrderChange change) {
  Windows& windows = AllWindows();
  std::vector<Window*>& order = windows.frontToBack;
  const bool wasListed = std::erase(order, &window) > 0;
  switch (change) {
    case WindowOrderChange::kInsert:
      windows.byAge.push_back(&window);
      order.insert(order.begin(), &window);
      break;
    case WindowOrderChange::kMoveToFront:
      if (wasListed) order.insert(order.begin(), &window);
      break;
    case WindowOrderChange::kMoveToBack:
      if (wasListed) order.push_back(&window);
      break;
    case WindowOrderChange::kRemove: std::erase(windows.byAge, &window); break;
  }
}

size_t GetWindowCount() { return AllWindows().frontToBack.size(); }

Window* GetWindowAt(size_t index) {
  return index < GetWindowCount() ? AllWindows().frontToBack[index] : nullptr;
}

Window* FrontWindowExcept(const Window* window) {
  Window* front = GetWindowAt(0);
  return front == window ? nullptr : front;
}

Window* GetFrontmostMenuBarWindow() {
  const std::vector<Window*>& order = AllWindows().frontToBack;
  const auto found = std::find_if(order.begin(), order.end(), ProvidesMenuBar);
  return found == order.end() ? GetWindowAt(0) : *found;
}

const std::vector<Window*>& GetRunWindows() { return AllWindows().byAge; }

bool IterateWindows(const std::function<bool(Window&)>& visit) {
  const std::vector<Window*>& order = AllWindows().frontToBack;
  for (const auto& window : std::vector<WeakPane<Window>>(order.begin(), order.end())) {
    if (!window) continue;
    const EventScope scope(*window);
    if (!visit(*window)) return false;
  }
  return true;
}

// Newest first. Showing runs handlers, which may open and close windows.
void ShowPendingWindows() {
  const std::vector<Window*>& windows = GetRunWindows();
  if (std::none_of(windows.begin(), windows.end(), IsPending)) return;
  for (const auto& window : std::vector<WeakPane<Window>>(windows.rbegin(), windows.rend())) {
    if (window && IsPending(window.Get())) PutOnScreen(*window);
  }
}

Window* GetActivePopover() { return AllWindows().popover.Get(); }

void SetActivePopover(Window* window) { AllWindows().popover = window; }

void PopdownActivePopover() {
  Window* window = GetActivePopover();
  if (!window || !window->GetPopoverWidget()) return;
  const auto popDown = gOptionalGtk.Get().gtk_popover_popdown;
  const EventScope scope(*window);
  const auto popover = GObjectRef<GtkWidget>::Retain(window->GetPopoverWidget());
  if (popDown) popDown(GTK_POPOVER(popover.Get()));
}

}  // namespace vell
