// Menus, as the user of an ApplicationTest sees them. A "shell" is a GtkMenuBar or a GtkMenu, and
// items go by their captions without the mnemonic marks.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "standin/menu_builder.h"
#include "tests/support/desktop.h"

namespace test {

// Null when the window has none.
GtkWidget* MenuBarOf(Target window);

// The item at the end of a path of captions from a shell, and the shell that it opens.
GtkWidget* MenuItemAt(GtkWidget* shell, std::initializer_list<std::string_view> path);
GtkWidget* SubmenuAt(GtkWidget* shell, std::initializer_list<std::string_view> path);

// The visible items: "Open", "-", "[x] Checked", "[ ] Unchecked", "(Disabled)", "Submenu >".
std::vector<std::string> ReadMenu(GtkWidget* shell);

// Clicks through a path of captions, starting in the window's menu bar.
void ChooseMenuItem(Target window, std::initializer_list<std::string_view> path);

// A When for the next menu that is on the screen.
void WhenMenuShows(std::function<void(GtkWidget* shell)> act);

}  // namespace test
