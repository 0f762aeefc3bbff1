// How a window finds its way among its panes: hit testing, the cursor and the focus.
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

#include "base/check.h"
#include "core/exception/raise.h"
#include "core/loop/application.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_widget.h"
#include "ui/input/mouse_cursor.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/focus.h"
#include "ui/pane/mouse.h"
#include "ui/window/window.h"
#include "ui/window/window_list.h"

namespace vell {
namespace {

// The first pane in or under those children of `container` that come after `position` in the
// direction given.
SubPane* FindFocusableBeyond(const SubPane& container, const SubPane* position,
                             TabDirection direction) {
  const bool forward = direction == TabDirection::kForward;
  const std::vector<SubPane*>& children = container.GetChildren();
  bool isBeyond = false;
  for (const auto& child : forward ? Snapshot(children) : ReverseSnapshot(children)) {
    if (!child) continue;
    if (!isBeyond) {
      isBeyond = child.Get() == position;
      continue;
    }
    if (child->GetTabStop() && child->AcceptFocus()) return child.Get();
    if (SubPane* inner = child->FindFocusableChild(direction)) return inner;
  }
  return nullptr;
}

SubPane* DeepestLastFocusable(SubPane* pane) {
  while (SubPane* inner = pane->FindFocusableChild(TabDirection::kBackward)) pane = inner;
  return pane;
}

// Null for the desktop's default; nothing when a pane under the pointer puts up its own.
std::optional<const MouseCursor*> ChooseCursor(const Window& window) {
  const MouseCursor* cursor = gApp ? CursorOfObject(gApp->mouseCursor.Get()) : nullptr;
  if (cursor) return cursor;

  const std::vector<SubPane*>& panes = window.GetPaneOrder();
  const auto hasCursor = [](const SubPane* pane) {
    return pane->GetMouseCursor() != nullptr || pane->SetsOwnCursor();
  };
  // Where the pointer is takes a question to the X server, which most windows can do without.
  if (std::any_of(panes.begin(), panes.end(), hasCursor)) {
    for (const auto& pane : window.PanesHitBy(GetPaneMousePosition(window))) {
      if (!pane) continue;
      if (pane->SetsOwnCursor()) return std::nullopt;
      if (pane->GetMouseCursor()) return pane->GetMouseCursor();
    }
  }
  return GetCurrentCursor() ? GetCurrentCursor() : window.GetMouseCursor();
}

// Where in the pane order the pane of each widget stands.
using PanePlaces = std::unordered_map<const GtkWidget*, size_t>;

// The place of the pane whose widget is, or holds, the widget that owns the GdkWindow.
std::optional<size_t> PlaceOfGdkWindow(GdkWindow* window, const PanePlaces& places) {
  gpointer owner = nullptr;
  gdk_window_get_user_data(window, &owner);
  if (!GTK_IS_WIDGET(owner)) return std::nullopt;
  for (GtkWidget* widget = GTK_WIDGET(owner); widget; widget = gtk_widget_get_parent(widget)) {
    const auto found = places.find(widget);
    if (found != places.end()) return found->second;
  }
  return std::nullopt;
}

// Stacks the children of `parent` that belong to panes as the panes stand, in the places that
// such children held, and leaves the others where they are. Then the same inside each child.
void RestackChildren(GdkWindow* parent, const PanePlaces& places) {
  std::vector<GdkWindow*> stack;  // back to front; GDK keeps the front first
  for (GList* child = gdk_window_peek_children(parent); child; child = child->next) {
    stack.push_back(GDK_WINDOW(child->data));
  }
  std::reverse(stack.begin(), stack.end());

  std::vector<size_t> slots;
  std::vector<std::pair<size_t, GdkWindow*>> ranked;
  for (size_t slot = 0; slot < stack.size(); ++slot) {
    const std::optional<size_t> place = PlaceOfGdkWindow(stack[slot], places);
    if (!place) continue;
    slots.push_back(slot);
    ranked.emplace_back(*place, stack[slot]);
  }
  // The windows of one widget keep their own order.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<GdkWindow*> wanted = stack;
  for (size_t i = 0; i < slots.size(); ++i) wanted[slots[i]] = ranked[i].second;

  const auto differs = std::mismatch(stack.begin(), stack.end(), wanted.begin()).first;
  for (auto window = wanted.begin() + (differs - stack.begin()); window != wanted.end(); ++window) {
    gdk_window_raise(*window);
  }
  for (GdkWindow* child : wanted) RestackChildren(child, places);
}

}  // namespace

void Window::RestackPaneWindowsSoon() {
  if (std::exchange(mRestackPending, true)) return;
  const auto restack = [](gpointer data) -> gboolean {
    WhenNotDrawing([window = *static_cast<WeakPane<Window>*>(data)] {
      if (window) window->RestackPaneWindows();
    });
    return G_SOURCE_REMOVE;
  };
  const auto forget = [](gpointer data) { delete static_cast<WeakPane<Window>*>(data); };
  // GDK finds the window of a press as it takes the press in, after sources of this priority.
  g_idle_add_full(G_PRIORITY_HIGH, restack, new WeakPane<Window>(this), forget);
}

void Window::RestackPaneWindows() {
  mRestackPending = false;
  GdkWindow* content = GetGdkWindow();
  if (!content) return;
  PanePlaces places;
  const std::vector<SubPane*>& order = GetPaneOrder();
  for (size_t place = 0; place < order.size(); ++place) {
    if (const GtkWidget* widget = order[place]->GetWidget()) places.emplace(widget, place);
  }
  RestackChildren(content, places);
}

void Window::InsertInPaneOrder(SubPane* pane, SubPane* after) {
  mPaneOrder.Remove(pane);
  RestackPaneWindowsSoon();
  if (!after) return mPaneOrder.Insert(0, pane);
  const std::vector<SubPane*>& order = GetPaneOrder();
  const auto behind = std::find(order.begin(), order.end(), after);
  if (behind != order.end()) mPaneOrder.Insert(behind - order.begin() + 1, pane);
}

void Window::BringInFrontWithin(const SubPane& pane, const SubPane& parent) {
  const auto isIn = [](const SubPane* inner, const SubPane& outer) {
    return inner == &outer || outer.ContainsSubPane(inner, true);
  };
  std::vector<SubPane*> moving;
  SubPane* after = nullptr;
  for (SubPane* other : GetPaneOrder()) {
    if (isIn(other, pane)) {
      moving.push_back(other);
    } else if (isIn(other, parent)) {
      after = other;
    }
  }
  if (!after) return;
  for (SubPane* other : moving) {
    InsertInPaneOrder(other, after);
    after = other;
  }
}

SubPane* Window::PaneAtPoint(bool visibleOnly, Points x, Points y) const {
  const std::vector<SubPane*>& order = GetPaneOrder();
  const auto found = std::find_if(order.rbegin(), order.rend(), [&](SubPane* pane) {
    return visibleOnly ? pane->IsHitBy({x, y}) : PointInRect({x, y}, pane->GetHitRect());
  });
  return found == order.rend() ? nullptr : *found;
}

std::vector<WeakPane<>> Window::PanesHitBy(const Point& point) const {
  std::vector<WeakPane<>> panes;
  for (SubPane* pane : GetPaneOrder()) {
    if (pane->IsHitBy(point)) panes.emplace_back(pane);
  }
  std::reverse(panes.begin(), panes.end());
  return panes;
}

bool Window::MouseDown(const MouseEventInfo& event) {
  ClearClickedPane();
  const EventScope scope(*this);
  for (const auto& hit : PanesHitBy(event.position)) {
    SubPane* pane = hit.Get();
    if (!pane || !pane->IsHitBy(event.position)) continue;
    const EventScope paneScope(*pane);
    if (paneScope.Closed() || pane->MouseDown(event) || paneScope.Closed()) return true;
    // A press whose handler raised goes to none of the panes behind, click-through or not.
    if (IsExceptionPending()) return true;
    if (pane->IsClickThrough()) continue;
    mClickedPane = pane;
    return true;
  }
  return false;
}

bool Window::MouseWheel(Points x, Points y, Points deltaX, Points deltaY) {
  const EventScope scope(*this);
  for (const auto& pane : PanesHitBy({x, y})) {
    if (!pane) continue;
    const EventScope paneScope(*pane);
    if (pane->MouseWheel(x, y, deltaX, deltaY) || paneScope.Closed()) return true;
  }
  return false;
}

bool Window::KeyDown(uint8_t, uint32_t, uint32_t) { return false; }

bool Window::ContextualMenuAt(Points, Points) { return false; }

void Window::WindowMouseMove(Points, Points) {}

void Window::UpdateCursor() {
  GdkWindow* target = GetGdkWindow();
  if (!target) return;
  const std::optional<const MouseCursor*> chosen = ChooseCursor(*this);
  if (!chosen) return;
  const MouseCursor* cursor = *chosen;
  GdkCursor* wanted = cursor ? cursor->GetGdkCursor() : nullptr;
  if (cursor && !VELL_CHECK_AS(wanted, "cursor->GetGdkCursor().Get()")) return;
  if (wanted != gdk_window_get_cursor(target)) gdk_window_set_cursor(target, wanted);
}

void UpdateWindowCursor(Window* window) {
  if (!window) window = GetWindowAt(0);
  if (window) window->UpdateCursor();
}

void Window::SetFocus() {
  if (!IsActive() || IsClosing()) return;
  const EventScope scope(*this);
  SetFocusPane(this);
  if (GetFocusPane() == this) gtk_window_set_focus(GetGtkWindow(), nullptr);
}

void Window::Activate() {
  if (IsClosing()) return;
  const EventScope scope(*this);
  SubPane::Activate();
  if (scope.Closed() || mFrameType == FrameType::kFloating || mFrameType == FrameType::kPalette) {
    return;
  }
  GetFocusedPane()->SetFocus();
}

void Window::Deactivate() {
  if (IsClosing()) return;
  const EventScope scope(*this);
  if (GetPaneWindow(GetFocusPane()) == this) {
    mFocusPane = GetFocusPane();
    SetFocusPane(nullptr);
  }
  SubPane::Deactivate();
}

SubPane* Window::GetFocusedPane() {
  if (mFocusPane && mFocusPane->IsVisible()) return mFocusPane.Get();
  mFocusPane = nullptr;
  SubPane* first = NextFocusPane(nullptr);
  return first ? first : this;
}

SubPane* Window::NextFocusPane(SubPane* from) {
  constexpr TabDirection kForward = TabDirection::kForward;
  if (SubPane* inner = from ? from->FindFocusableChild(kForward) : nullptr) return inner;
  for (const SubPane* at = from; at && at->GetParent(); at = at->GetParent()) {
    if (SubPane* next = FindFocusableBeyond(*at->GetParent(), at, kForward)) return next;
  }
  return FindFocusableChild(kForward);
}

SubPane* Window::PreviousFocusPane(SubPane* from) {
  constexpr TabDirection kBackward = TabDirection::kBackward;
  for (const SubPane* at = from; at && at->GetParent(); at = at->GetParent()) {
    SubPane* container = at->GetParent();
    if (SubPane* previous = FindFocusableBeyond(*container, at, kBackward)) {
      return DeepestLastFocusable(previous);
    }
    if (container->GetTabStop() && container->AcceptFocus()) return container;
  }
  SubPane* last = FindFocusableChild(kBackward);
  return last ? DeepestLastFocusable(last) : nullptr;
}

}  // namespace vell
