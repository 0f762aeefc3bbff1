/*
 * Makes the GTK form of the plug-in pane: it takes the delegate's own widget or else a new drawing
 * area, installs it, and connects the mouse, focus and draw signals to the pane. The class is
 * local, so NewPluginControlPane is the way to get one.
 */
#include "ui/controls/plugin_control_pane.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_signals.h"

namespace vell {
namespace {

constexpr int kPluginControlEvents = GDK_EXPOSURE_MASK | GDK_POINTER_MOTION_MASK |
                                     GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                     GDK_SCROLL_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK |
                                     GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK;

// A drawing area that the plug-in paints, or a widget that it supplies.
class PluginControlPaneGTK final : public PluginControlPane {
 public:
  PluginControlPaneGTK(const PanePlace& place, PluginControlDelegate* delegate,
                       PluginControlOptions options)
      : PluginControlPane(place, delegate, options) {
    // The base constructor has set the delegate by now, so Router() can be asked. The delegate is
    // handed a pane that has no widget yet.
    GtkWidget* widget = Router() ? Router()->OwnWidget(*this) : nullptr;
    if (!widget) {
      widget = gtk_drawing_area_new();
      // A drawing area gets no pointer or key events without this mask and cannot take the focus
      // by default. A supplied widget keeps its own settings.
      gtk_widget_add_events(widget, kPluginControlEvents);
      gtk_widget_set_can_focus(widget, TRUE);
    }
    InstallWidget(widget);
    ConnectMouseSignals(widget, *this);
    ConnectFocusSignal(widget, *this);
    ConnectDrawSignal(widget, *this);
  }
};

}  // namespace

PluginControlPane* NewPluginControlPane(const PanePlace& place, PluginControlDelegate* delegate,
                                        PluginControlOptions options) {
  return new PluginControlPaneGTK(place, delegate, options);
}

}  // namespace vell
