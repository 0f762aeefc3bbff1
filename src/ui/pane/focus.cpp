#include "ui/pane/focus.h"

#include <utility>

#include "core/exception/raise.h"
#include "graphics/geometry/rect.h"
#include "ui/gtk/gtk.h"
#include "ui/pane/event_scope.h"
#include "ui/window/window.h"
#include "ui/window/window_list.h"

namespace vell {
namespace {

// A pane gives up the focus when it is closed, and none that is closing gets it.
SubPane* gFocusPane = nullptr;

// The theme may draw the ring around the widget rather than inside it.
void EraseFocusRing(SubPane& pane) {
  Rect ring;
  if (!pane.GetFocusRingBounds(ring)) ring = pane.GetBounds();
  InsetRect(ring, -kFocusRingMargin, -kFocusRingMargin);
  pane.InvalidateRect(&ring, true);
}

void TakeFocusAway() {
  SubPane* pane = std::exchange(gFocusPane, nullptr);
  if (!pane) return;
  const EventScope scope(*pane);
  pane->LostFocus();
  if (!scope.Closed()) EraseFocusRing(*pane);
}

// What a pane needs to take the focus, and what a handler of the old pane's LostFocus may take
// away from the new one.
bool IsUsable(const SubPane& pane) { return pane.IsEnabled() && pane.IsVisible(); }

void GiveFocus(SubPane& pane) {
  gFocusPane = &pane;
  if (const Window* window = GetPaneWindow(&pane)) {
    gtk_window_set_focus(window->GetGtkWindow(), nullptr);
  }
  if (GtkWidget* widget = pane.GetWidget()) gtk_widget_grab_focus(widget);
}

}  // namespace

SubPane* GetFocusPane() { return gFocusPane; }

void SetFocusPane(SubPane* pane) {
  if (pane == gFocusPane) return;
  if (!pane) return TakeFocusAway();

  // Keys would reach a control that the user cannot see or use; the focus stays where it is.
  const EventScope scope(*pane);
  if (scope.Closed() || !IsUsable(*pane)) return;
  TakeFocusAway();
  if (scope.Closed() || gFocusPane) return;
  // The new pane hears of it with nothing pending from the old one's handler.
  HandOverPendingException();
  // The old pane's widget keeps no GTK focus either, or it would take the keys.
  if (!IsUsable(*pane)) return ClearKeyboardFocus();
  GiveFocus(*pane);
  if (!scope.Closed()) pane->GotFocus();
}

void ClearKeyboardFocus() {
  SetFocusPane(nullptr);
  const Window* front = GetWindowAt(0);
  if (front && !gFocusPane) gtk_window_set_focus(front->GetGtkWindow(), nullptr);
}

}  // namespace vell
