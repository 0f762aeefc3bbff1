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
  kDelivered,  // also when a handler of the enabling pass raised, and the key goes no further
};

// Chooses the item of the window's menu bar, or without one of the application's, whose shortcut a
// pressed key is. `modifiers` is a word of ui/input/modifiers.h. When Shift made another character
// of the key, such as the "!" of the key of "1", `unshiftedName` names the key without it, and the
// key is also that key with Shift ("Ctrl-Shift-1") or its character without it ("Ctrl-!"). While
// another layout than the keyboard's first is on, `firstGroupName` names what the key gives in the
// first, which it stands for when nothing has the shortcut that it now gives: as for GTK's own
// accelerators, Control and the key of "n" are "Ctrl-N" also while it types a Cyrillic "т".
ShortcutOutcome HandleMenuShortcutKey(const string& keyName, const string& unshiftedName,
                                      const string& firstGroupName, uint32_t modifiers,
                                      Window& window);

}  // namespace vell
