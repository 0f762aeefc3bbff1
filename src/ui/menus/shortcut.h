// Reading a menu item's CommandKey: "N", "Shift-Ctrl-S", "Ctrl+Del", "F5".
#pragma once

#include <cstdint>

#include "core/string/string.h"

namespace vell {

struct Shortcut {
  string keyName;          // as a window names a pressed key; empty without a shortcut
  uint32_t keyValue = 0;   // GDK's, or 0 for a name that has none
  uint32_t modifiers = 0;  // a GDK mask
};

Shortcut ParseMenuShortcut(const string& commandKey);

}  // namespace vell
