#include "ui/controls/canvas_gtk.h"

#include <algorithm>

#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_signals.h"
#include "ui/gtk/pane_widget.h"
#include "ui/pane/weak_pane.h"

namespace vell {
namespace {

constexpr int kCanvasEvents =
    GDK_EXPOSURE_MASK | GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK;

// The size request is the pane's size, which controls that reach beyond the canvas must not add to.
void KeepRequestedSize(GtkWidget* box, GtkOrientation orientation, gint*, gint*, gint*,
                       gint* allocatedSize) {
  gint width = 0;
  gint height = 0;
  gtk_widget_get_size_request(box, &width, &height);
  *allocatedSize =
      std::clamp(orientation == GTK_ORIENTATION_HORIZONTAL ? width : height, 0, *allocatedSize);
}

GtkWidget* NewEventBox() {
  const auto initializeClass = [](gpointer type, gpointer) {
    GTK_WIDGET_CLASS(type)->adjust_size_allocation = KeepRequestedSize;
  };
  static const GType type =
      g_type_register_static_simple(GTK_TYPE_EVENT_BOX, "VellEventBox", sizeof(GtkEventBoxClass),
                                    initializeClass, sizeof(GtkEventBox), nullptr, GTypeFlags{});
  return gtk_widget_new(type, nullptr);
}

}  // namespace

CanvasGTK::CanvasGTK(const PanePlace& place) : RuntimeCanvas(place), mContents(gtk_fixed_new()) {
  GtkWidget* box = NewEventBox();
  gtk_widget_set_app_paintable(box, TRUE);
  gtk_widget_add_events(box, kCanvasEvents);
  gtk_widget_show(mContents);
  gtk_container_add(GTK_CONTAINER(box), mContents);
  InstallWidget(box);
  ConnectMouseSignals(box, *this);
  ConnectDrawSignal(box, *this);
}

void CanvasGTK::SetTransparent(bool transparent) {
  WhenNotDrawing([pane = WeakPane<CanvasGTK>(this), transparent] {
    if (!pane) return;
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(pane->GetWidget()), !transparent);
    pane->SubPane::SetTransparent(transparent);
  });
}

}  // namespace vell
