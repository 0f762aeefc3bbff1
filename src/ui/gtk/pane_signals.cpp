#include "ui/gtk/pane_signals.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "base/c_handle.h"
#include "base/check.h"
#include "graphics/drawing/graphics.h"
#include "ui/gtk/pane_widget.h"
#include "ui/input/modifiers.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/focus.h"
#include "ui/pane/mouse.h"
#include "ui/window/window.h"
#include "ui/window/window_list.h"

namespace vell {
namespace {

// GTK delivers a press to every widget around the one that was hit, and again as a double click.
uint32_t gLastPressTime = 0;

MouseButton ButtonKind(guint button) {
  switch (button) {
    case GDK_BUTTON_PRIMARY: return MouseButton::kPrimary;
    case GDK_BUTTON_MIDDLE: return MouseButton::kMiddle;
    case GDK_BUTTON_SECONDARY: return MouseButton::kContextual;
    default: return MouseButton::kOther;
  }
}

// Notes the state of the keys and buttons. Nothing for a press that has been seen before.
std::optional<MouseEventInfo> RecordPress(const GdkEventButton& event, Window* window) {
  if (std::exchange(gLastPressTime, event.time) == event.time) return std::nullopt;
  SetModifiers(ModifiersFromGdkState(event.state));
  if (!window) return std::nullopt;

  window->SetMouseButtonDown(true);
  const Point at = GetPaneEventPosition(*window, event.x_root, event.y_root);
  return MouseEventInfo(GetModifiers(), ButtonKind(event.button), at.x, at.y);
}

std::vector<Rect> ClipAreas(cairo_t* context, const SubPane& pane) {
  const CHandle<cairo_rectangle_list_t, cairo_rectangle_list_destroy> list(
      cairo_copy_clip_rectangle_list(context));
  std::vector<Rect> areas;
  if (list->status != CAIRO_STATUS_SUCCESS) return areas;
  for (const cairo_rectangle_t& area : std::span(list->rectangles, list->num_rectangles)) {
    areas.push_back(
        pane.RectFromDevicePixels(PixelsRect::FromSize(area.x, area.y, area.width, area.height)));
  }
  return areas;
}

}  // namespace

gboolean OnPaneButtonPressEvent(GtkWidget*, GdkEventButton* event, SubPane* pane) {
  Window* window = GetPaneWindow(pane);
  const std::optional<MouseEventInfo> press = RecordPress(*event, window);
  if (!press) return FALSE;

  const EventScope scope(*pane);
  if (GetActivePopover() != window) PopdownActivePopover();
  if (scope.Closed()) return TRUE;

  const bool isContextual = press->button == MouseButton::kContextual;
  const bool used = isContextual ? window->ContextualClick(*press) : window->MouseDown(*press);
  return scope.Closed() || (used && !window->GetClickedPane());
}

gboolean OnPaneOwnButtonPressEvent(GtkWidget* widget, GdkEventButton* event, SubPane* pane) {
  if (event->button == GDK_BUTTON_SECONDARY) return OnPaneButtonPressEvent(widget, event, pane);
  const std::optional<MouseEventInfo> press = RecordPress(*event, GetPaneWindow(pane));
  if (!press) return FALSE;
  const EventScope scope(*pane);
  return pane->MouseDown(*press) || scope.Closed();
}

gboolean OnPaneButtonReleaseEvent(GtkWidget*, GdkEventButton* event, SubPane* pane) {
  Window* window = GetPaneWindow(pane);
  if (!window) return FALSE;
  NoteMouseButtonReleased();
  if (pane != GetMouseCapture()) return FALSE;

  ReleaseMouseCapture();
  const EventScope scope(*pane);
  const Point at = GetPaneEventPosition(*window, event->x_root, event->y_root);
  if (!scope.Closed()) pane->MouseUp(at.x, at.y);
  return scope.Closed();
}

void OnPaneGrabFocus(GtkWidget* widget, SubPane* pane) {
  if (!gtk_widget_get_can_focus(widget) || pane->IsClosing()) return;
  const SignalScope scope(*pane);
  SetFocusPane(pane);
  // A handler has sent the focus elsewhere, and GTK's must not part from it.
  if (GetFocusPane() != pane) g_signal_stop_emission_by_name(widget, "grab-focus");
}

gboolean OnPaneDraw(GtkWidget*, cairo_t* context, SubPane* pane) {
  // First, so that it outlasts the deletion of whatever the handler closes.
  const DrawingScope drawing;
  const EventScope scope(*pane);
  if (scope.Closed()) return FALSE;
  Window* window = GetPaneWindow(pane);
  const GraphicsRef graphics = pane->NewGraphics();
  if (!graphics || !VELL_CHECK(window)) return FALSE;

  const WeakPane<> outerPane = window->GetPaintingPane();
  window->SetPaintingPane(pane);
  pane->Paint(graphics, ClipAreas(context, *pane));
  window->SetPaintingPane(outerPane.Get());
  return scope.Closed();
}

void OnPaneMap(GtkWidget*, SubPane* pane) {
  if (Window* window = GetPaneWindow(pane)) window->RestackPaneWindowsSoon();
}

void OnPaneSizeAllocate(GtkWidget* widget, GdkRectangle* allocation, SubPane* pane) {
  allocation->width = pane->ToWidgetSize(pane->Width());
  allocation->height = pane->ToWidgetSize(pane->Height());
  GtkAllocation laidOut;
  gtk_widget_get_allocation(widget, &laidOut);
  // Setting it again would forget what the widget draws beyond it.
  if (!gdk_rectangle_equal(&laidOut, allocation)) gtk_widget_set_allocation(widget, allocation);
}

void FitContentToPane(GtkWidget* widget, SubPane& pane) {
  const auto onAllocated = +[](GtkWidget* allocated, GdkRectangle* allocation, SubPane*) {
    GtkRequisition least;
    gtk_widget_get_preferred_size(allocated, &least, nullptr);
    if (least.width > allocation->width || least.height > allocation->height) {
      GTK_WIDGET_GET_CLASS(allocated)->size_allocate(allocated, allocation);
      // What does not fit is cut off at the pane's edges, rather than drawn over its neighbours.
      gtk_widget_set_clip(allocated, allocation);
    }
  };
  g_signal_connect_after(widget, "size-allocate", G_CALLBACK(onAllocated), &pane);
}

// GTK lays nothing out narrower than it must be, so a narrow pane cuts the content off at its side.
void CenterContentOnPane(GtkWidget* widget, SubPane& pane) {
  const auto onAllocated = +[](GtkWidget* allocated, GdkRectangle* allocation, SubPane*) {
    gint leastWidth = 0;
    gtk_widget_get_preferred_width(allocated, &leastWidth, nullptr);
    GtkAllocation room = *allocation;
    room.width = std::max(allocation->width, leastWidth);
    gint least = 0;
    gtk_widget_get_preferred_height_for_width(allocated, room.width, &least, nullptr);
    if (least <= allocation->height) return;
    room.y -= (least - allocation->height) / 2;
    room.height = least;
    GTK_WIDGET_GET_CLASS(allocated)->size_allocate(allocated, &room);
    gtk_widget_set_allocation(allocated, allocation);
    room.width = allocation->width;
    gtk_widget_set_clip(allocated, &room);
  };
  g_signal_connect_after(widget, "size-allocate", G_CALLBACK(onAllocated), &pane);
}

void PassWheelToWindow(GtkWidget* widget) {
  const auto passOn = +[](GtkWidget* scrolled, GdkEventScroll*, gpointer) -> gboolean {
    g_signal_stop_emission_by_name(scrolled, "scroll-event");
    return FALSE;
  };
  g_signal_connect(widget, "scroll-event", G_CALLBACK(passOn), nullptr);
}

void ConnectMouseSignals(GtkWidget* widget, SubPane& pane) {
  g_signal_connect(widget, "button-press-event", G_CALLBACK(OnPaneButtonPressEvent), &pane);
  g_signal_connect(widget, "button-release-event", G_CALLBACK(OnPaneButtonReleaseEvent), &pane);
}

void ConnectFocusSignal(GtkWidget* widget, SubPane& pane) {
  g_signal_connect(widget, "grab-focus", G_CALLBACK(OnPaneGrabFocus), &pane);
}

void ConnectDrawSignal(GtkWidget* widget, SubPane& pane) {
  g_signal_connect(widget, "draw", G_CALLBACK(OnPaneDraw), &pane);
}

}  // namespace vell
