// The place of the menu bar in a window.
#pragma once

namespace vell {

class Window;
struct RuntimeView;

// Brings the view's window pane, if any, in line with its MenuBar property. A window on the
// screen grows to make room for its first menu bar.
void ApplyMenuBar(RuntimeView& view);

// Takes the menu bar out of the view's window pane and destroys its widgets; the property stays.
// Answers whether there was one.
bool RemoveMenuBar(RuntimeView& view);

// True when the window has no menu bar, or does not show it.
bool WindowMenuBarHidden(const Window& window);

// These act on the menu bar of the front window that has a say in the menus.
void HideMenuBar();
void ShowMenuBar();
inline void SetMenuBarShown(bool shown) { shown ? ShowMenuBar() : HideMenuBar(); }

}  // namespace vell
