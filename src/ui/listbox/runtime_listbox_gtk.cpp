#include "base/saturate.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_signals.h"
#include "ui/listbox/runtime_listbox.h"
#include "ui/window/window.h"

namespace vell {

// A container with a window of its own, which the list paints and in which the header, the scroll
// bars and the editor lie.
void RuntimeListbox::InstallListWidget() {
  GtkWidget* fixed = gtk_fixed_new();
  gtk_widget_set_has_window(fixed, TRUE);
  gtk_widget_add_events(fixed, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
  InstallWidget(fixed);
  ConnectMouseSignals(fixed, *this);
  ConnectDrawSignal(fixed, *this);
}

bool RuntimeListbox::HasMovedPastDragThreshold(Point from, Point to) {
  const PixelsPoint start = PointToDevicePixels(from);
  const PixelsPoint end = PointToDevicePixels(to);
  return gtk_drag_check_threshold(GetWidget(), Saturate<int32_t>(start.x.value),
                                  Saturate<int32_t>(start.y.value), Saturate<int32_t>(end.x.value),
                                  Saturate<int32_t>(end.y.value));
}

void RuntimeListbox::ClearWindowWidgetFocus() {
  if (const Window* window = GetPaneWindow(this)) {
    gtk_window_set_focus(window->GetGtkWindow(), nullptr);
  }
}

}  // namespace vell
