// The place of the menu bar in a window.
#pragma once

#include "ui/gtk/gtk_types.h"

namespace vell {

class Window;
struct RuntimeView;

// Brings the view's window pane, if any, in line with its MenuBar property.
void ApplyMenuBar(RuntimeView& view);

// Puts a GtkMenuBar at the top of the window, in place of the one it has. A press on it runs the
// enabling of the menus. A window on the screen grows to make room for its first.
void InstallMenuBarWidget(Window& window, GtkWidget* menuBar);

// True when the window has no menu bar, or does not show it.
bool WindowMenuBarHidden(const Window& window);

// These alternate, and act on the front window that has a say in the menus.
void HideMenuBar();
void ShowMenuBar();
inline void SetMenuBarShown(bool shown) { shown ? ShowMenuBar() : HideMenuBar(); }

}  // namespace vell
