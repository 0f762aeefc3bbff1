// What happens when the user chooses a menu item.
#pragma once

#include <cstdint>

#include "core/string/string.h"

namespace vell {

class Menu;
class Window;

// Offers the item to its own event, to the menu handlers of the focused control, the window's views
// and the application, and last to the built-in Quit, until one takes it. Null stands for the front
// window. True when any of them was there to be asked, whatever it answered.
bool DispatchMenuItemAction(Menu& item, Window* window);

enum class ShortcutOutcome {
  kNotOurs,    // no item has the shortcut, or it is disabled
  kUnnoticed,  // the item was chosen, but has no handler
  kDelivered,
};

// Chooses the item of the window's menu bar, or without one of the application's, whose shortcut a
// pressed key is. `modifiers` is a word of ui/input/modifiers.h.
ShortcutOutcome HandleMenuShortcutKey(const string& keyName, uint32_t modifiers, Window& window);

}  // namespace vell
