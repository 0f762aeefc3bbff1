// A window whose content is shown in a popover that points at a control of another window.

#include <memory>

#include "base/saturate.h"
#include "core/exception/raise.h"
#include "ui/gtk/optional_functions.h"
#include "ui/pane/event_scope.h"
#include "ui/window/runtime_view.h"
#include "ui/window/window.h"
#include "ui/window/window_list.h"
#include "ui/window/window_signals.h"
#include "vell/window.h"

using namespace vell;

namespace {

// Room for the popover's border and arrow, in pixels.
constexpr int kPopoverMargin = 30;

// A coordinate that has the popover point at the whole control.
constexpr int64_t kAnywhere = -1;

GtkPositionType PositionOfSide(int64_t side) {
  switch (side) {
    case 1: return GTK_POS_LEFT;
    case 2: return GTK_POS_TOP;
    case 3: return GTK_POS_RIGHT;
    default: return GTK_POS_BOTTOM;
  }
}

int PopoverSize(const Window& window, Points size) {
  return size > 0 ? SaturatingAdd(window.ToWidgetSize(size), kPopoverMargin) : 0;
}

gboolean CloseWindow(gpointer data) {
  const std::unique_ptr<WeakPane<Window>> window(static_cast<WeakPane<Window>*>(data));
  if (*window) (*window)->Close();
  return G_SOURCE_REMOVE;
}

// The window takes the popover and its content along, so it waits until GTK is done with them.
void OnPopoverClosed(GtkWidget*, Window* window) {
  if (GetActivePopover() != window) return;
  SetActivePopover(nullptr);
  g_idle_add_full(G_PRIORITY_HIGH, CloseWindow, new WeakPane<Window>(window), nullptr);
}

void RestoreDefaultWidget(GtkWidget*, GtkWidget* widget) {
  if (gtk_widget_get_can_default(widget) && GTK_IS_WINDOW(gtk_widget_get_toplevel(widget))) {
    gtk_widget_grab_default(widget);
  }
}

// GTK leaves a popover's handlers on its host window when the anchor is taken out of that while it
// is not active.
void OnPopoverDestroyed(GtkWidget* popover, GtkWidget* host) {
  g_signal_handlers_disconnect_by_data(host, popover);
}

// Keeps the host window from ending up with pointers to widgets that are gone.
void GuardHost(GtkWindow* host, GtkWidget* popover) {
  g_signal_connect_object(popover, "destroy", G_CALLBACK(OnPopoverDestroyed), host, {});
  // GTK would give the host its default widget back even if that had been destroyed meanwhile.
  if (GtkWidget* widget = gtk_window_get_default_widget(host)) {
    gtk_window_set_default(host, nullptr);
    g_signal_connect_object(popover, "unmap", G_CALLBACK(RestoreDefaultWidget), widget, {});
  }
}

void MoveContentInto(GtkWidget* popover, Window& window) {
  gtk_container_remove(GTK_CONTAINER(window.GetOuterBox()), window.GetLayout());
  gtk_container_add(GTK_CONTAINER(popover), window.GetLayout());
  gtk_widget_set_size_request(popover, PopoverSize(window, window.Width()),
                              PopoverSize(window, window.Height()));
  ConnectWindowInputSignals(popover, window);
  g_signal_connect(popover, "closed", G_CALLBACK(OnPopoverClosed), &window);
  // A popover whose control is hidden or closed only disappears.
  g_signal_connect(popover, "unmap", G_CALLBACK(OnPopoverClosed), &window);
  window.SetPopoverWidget(popover);
}

}  // namespace

void DesktopWindow_ShowAsPopover(RuntimeObject* self, RuntimeObject* parentControl, int64_t side,
                                 bool, bool animated, int64_t x, int64_t y) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  Window* window = view->mWindowPane;
  if (!window) return;
  EventScope scope(*window);
  window->Hide();

  const RuntimeControl* parent = AsControl(parentControl);
  GtkWidget* anchor = parent && parent->mPane ? parent->mPane->GetWidget() : nullptr;
  if (!anchor || GetPaneWindow(parent->mPane) == window) {
    return RaiseExceptionWithMessage(InvalidArgumentExceptionClass,
                                     "The received parent control can't be Nil");
  }
  if (GetActivePopover() || window->GetPopoverWidget() || scope.Closed()) return;

  const GtkFunctions& gtk = gOptionalGtk.Get();
  if (!gtk.gtk_popover_new || !gtk.gtk_popover_popup || !gtk.gtk_popover_set_position ||
      !gtk.gtk_popover_set_pointing_to) {
    return RaiseExceptionWithMessage(UnsupportedOperationExceptionClass,
                                     "Popovers require GTK 3.22+");
  }

  // A popover that cannot appear would still take all the input.
  if (!gtk_widget_get_mapped(anchor)) return;

  const EventScope anchorScope(*parent->mPane);
  GtkWidget* popover = gtk.gtk_popover_new(anchor);
  GuardHost(GTK_WINDOW(gtk_widget_get_toplevel(anchor)), popover);
  gtk.gtk_popover_set_position(GTK_POPOVER(popover), PositionOfSide(side));
  if (x != kAnywhere && y != kAnywhere) {
    const GdkRectangle target = {Saturate<int16_t>(x), Saturate<int16_t>(y), 1, 1};
    gtk.gtk_popover_set_pointing_to(GTK_POPOVER(popover), &target);
  }
  MoveContentInto(popover, *window);
  SetActivePopover(window);
  animated ? gtk.gtk_popover_popup(GTK_POPOVER(popover)) : gtk_widget_show(popover);
}
