#pragma once

#include "ui/gtk/gtk.h"

// The signal handlers that panes share. Each takes the pane as the signal's data.
namespace vell {

class SubPane;

// Hands the press to the pane's window, which finds the pane under the pointer.
gboolean OnPaneButtonPressEvent(GtkWidget* widget, GdkEventButton* event, SubPane* pane);

// Hands the press to this very pane, whether or not the window's hit testing knows of it. A
// contextual click goes the window's way all the same, for the menu of whatever is under the
// pointer.
gboolean OnPaneOwnButtonPressEvent(GtkWidget* widget, GdkEventButton* event, SubPane* pane);

// Gives MouseUp to the pane if it has the mouse capture.
gboolean OnPaneButtonReleaseEvent(GtkWidget* widget, GdkEventButton* event, SubPane* pane);

void OnPaneGrabFocus(GtkWidget* widget, SubPane* pane);

// Calls the pane's Paint.
gboolean OnPaneDraw(GtkWidget* widget, cairo_t* context, SubPane* pane);

// GTK puts the windows of a widget that it maps in front of all others: has the pane's window
// stack them in its pane order again.
void OnPaneMap(GtkWidget* widget, SubPane* pane);

// Holds the widget to the pane's size, whatever it asked for. What it draws beyond a size that it
// was given, such as a slider's knob, stays in sight.
void OnPaneSizeAllocate(GtkWidget* widget, GdkRectangle* allocation, SubPane* pane);

// Where the theme wants an installed widget larger than its pane, lays the widget out again in the
// room that it has, instead of cutting it off. Only for widgets that can be squeezed, as buttons
// can.
void FitContentToPane(GtkWidget* widget, SubPane& pane);

// Where the theme wants it higher than its pane, lays the widget out at the height that it needs
// instead, centred on the pane, over which it shows. Only for widgets without a frame, as check
// boxes are.
void CenterContentOnPane(GtkWidget* widget, SubPane& pane);

// Keeps the widget's own use of the wheel from swallowing it: the wheel goes on to the window,
// which offers it to the application and then to the pane.
void PassWheelToWindow(GtkWidget* widget);

// Connect "button-press-event" and "button-release-event", "grab-focus" and "draw" to the above.
void ConnectMouseSignals(GtkWidget* widget, SubPane& pane);
void ConnectFocusSignal(GtkWidget* widget, SubPane& pane);
void ConnectDrawSignal(GtkWidget* widget, SubPane& pane);

}  // namespace vell
