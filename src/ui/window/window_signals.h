#pragma once

#include "ui/gtk/gtk.h"

namespace vell {

class Window;

// Connects the signals of a new window's GtkWindow and content.
void ConnectWindowSignals(Window& window);

// Has presses, releases and keys in a widget that shows the window's content, such as a popover,
// reach the window.
void ConnectWindowInputSignals(GtkWidget* widget, Window& window);

// Pointer motion, button press, button release and key release.
inline constexpr int kWindowEventMask = GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                                        GDK_BUTTON_RELEASE_MASK | GDK_KEY_RELEASE_MASK;

gboolean OnWindowButtonReleaseEvent(GtkWidget* widget, GdkEventButton* event, Window* window);

}  // namespace vell
