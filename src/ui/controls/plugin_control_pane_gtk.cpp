#include "ui/controls/plugin_control_pane.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_signals.h"

namespace vell {
namespace {

constexpr int kPluginControlEvents = GDK_EXPOSURE_MASK | GDK_POINTER_MOTION_MASK |
                                     GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                     GDK_SCROLL_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK |
                                     GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK;

// A drawing area that the plug-in paints.
class PluginControlPaneGTK final : public PluginControlPane {
 public:
  PluginControlPaneGTK(const PanePlace& place, PluginControlDelegate* delegate,
                       PluginControlOptions options)
      : PluginControlPane(place, delegate, options) {
    GtkWidget* area = gtk_drawing_area_new();
    gtk_widget_add_events(area, kPluginControlEvents);
    gtk_widget_set_can_focus(area, TRUE);
    InstallWidget(area);
    ConnectMouseSignals(area, *this);
    ConnectFocusSignal(area, *this);
    ConnectDrawSignal(area, *this);
  }
};

}  // namespace

PluginControlPane* NewPluginControlPane(const PanePlace& place, PluginControlDelegate* delegate,
                                        PluginControlOptions options) {
  return new PluginControlPaneGTK(place, delegate, options);
}

}  // namespace vell
