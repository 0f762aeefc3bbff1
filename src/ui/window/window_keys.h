#pragma once

#include <cstdint>

#include "core/string/string.h"
#include "ui/gtk/gtk.h"

namespace vell {

class Window;

// Every key enters here. A press goes to the focus pane unfiltered, to the menu shortcuts, to the
// focus pane, to the window, and last to HandleWindowNavigationKey.
gboolean OnWindowKeyPressEvent(GtkWidget* widget, GdkEventKey* event, Window* window);
gboolean OnWindowKeyReleaseEvent(GtkWidget* widget, GdkEventKey* event, Window* window);

// The name under which a key is looked up among the menu shortcuts: "Del", "F12", "Left Arrow", or
// the character itself.
string ShortcutKeyName(uint32_t keyval, uint32_t character);

// Tab moves the focus, Escape pushes the cancel button, Return and Enter the default button.
bool HandleWindowNavigationKey(Window& window, uint32_t character, uint32_t modifiers);

}  // namespace vell
