#include "ui/databound/data_control.h"
#include "ui/gtk/fitted_type.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_signals.h"

namespace vell {
namespace {

constexpr int kEvents = GDK_EXPOSURE_MASK | GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                        GDK_BUTTON_RELEASE_MASK | GDK_LEAVE_NOTIFY_MASK;

// The strip draws everything itself on an event box of its own.
class DataControlGTK final : public DataControlPane {
 public:
  DataControlGTK(const PanePlace& place, DataControlDelegate* delegate, RuntimeDataControl& control)
      : DataControlPane(place, delegate, control) {
    static const GType type = RegisterFittedType(GTK_TYPE_EVENT_BOX, "VellDataControl");
    GtkWidget* box = gtk_widget_new(type, nullptr);
    gtk_widget_set_app_paintable(box, TRUE);
    gtk_widget_add_events(box, kEvents);
    InstallWidget(box);
    ConnectMouseSignals(box, *this);
    ConnectDrawSignal(box, *this);
  }
};

}  // namespace

DataControlPane* NewDataControlPane(const PanePlace& place, DataControlDelegate* delegate,
                                    RuntimeDataControl& control) {
  return new DataControlGTK(place, delegate, control);
}

}  // namespace vell
