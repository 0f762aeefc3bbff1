#pragma once

#include <cstdint>

#include "ui/gtk/gtk.h"

namespace vell {

class Window;

// Every key enters here. A press goes to the focus pane unfiltered, to the menu shortcuts, to the
// focus pane, to the window, and last to HandleWindowNavigationKey.
gboolean OnWindowKeyPressEvent(GtkWidget* widget, GdkEventKey* event, Window* window);
gboolean OnWindowKeyReleaseEvent(GtkWidget* widget, GdkEventKey* event, Window* window);

// Tab moves the focus, Escape pushes the cancel button, Return and Enter the default button.
bool HandleWindowNavigationKey(Window& window, uint32_t character, uint32_t modifiers);

}  // namespace vell
