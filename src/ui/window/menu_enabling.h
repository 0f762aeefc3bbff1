#pragma once

#include "vell/types.h"

namespace vell {

class Window;

// While a modal window is in front, only the views and the focus pane have a say in the menus.
enum class MenuEnabling { kEveryone, kModal };

// Decides which menu items are enabled, by asking the focus pane, the window's views and the
// application. Null stands for the front window, and for the window's or the application's menu
// bar.
void UpdateMenuEnabling(MenuEnabling mode, Window* window, RuntimeObject* menuBar = nullptr);

// UpdateMenuEnabling for a window's own menu bar, in the mode that suits the window.
void UpdateMenuEnabling(Window& window);

bool IsEnablingMenuItems();

// The window whose menu bar applies, if it is one of the application's.
Window* GetFrontRunWindow();

// The window's menu bar or, without a window or a menu bar of its own, the application's. Borrowed;
// may be Nil.
RuntimeObject* MenuBarFor(const Window* window);

}  // namespace vell
