#include "ui/controls/canvas_gtk.h"

#include "ui/gtk/fitted_type.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_signals.h"
#include "ui/gtk/pane_widget.h"
#include "ui/pane/weak_pane.h"

namespace vell {
namespace {

constexpr int kCanvasEvents =
    GDK_EXPOSURE_MASK | GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK;

GtkWidget* NewEventBox() {
  static const GType type = RegisterFittedType(GTK_TYPE_EVENT_BOX, "VellEventBox");
  return gtk_widget_new(type, nullptr);
}

}  // namespace

CanvasGTK::CanvasGTK(const PanePlace& place, CanvasDelegate* delegate)
    : RuntimeCanvas(place, delegate), mContents(gtk_fixed_new()) {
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
