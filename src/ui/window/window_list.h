#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// Every Window is listed from its construction to its destruction, by age and by z-order.
namespace vell {

class Window;

enum class WindowOrderChange { kInsert, kMoveToFront, kMoveToBack, kRemove };

void ChangeWindowOrder(Window& window, WindowOrderChange change);

size_t GetWindowCount();

// Index 0 is the front window. Null beyond the last.
Window* GetWindowAt(size_t index);

// The front window, or null when that is `window`.
Window* FrontWindowExcept(const Window* window);

// The window whose menu bar applies: the first that is shown and either does not float or has a
// menu bar of its own; failing that, the front window.
Window* GetFrontmostMenuBarWindow();

// All windows, oldest first.
const std::vector<Window*>& GetRunWindows();

// Visits the windows front to back, each inside an EventScope, until `visit` answers false, and
// answers whether none did. Windows that are closed meanwhile are passed over.
bool IterateWindows(const std::function<bool(Window&)>& visit);

// Puts the windows that are marked as shown on the screen. A step of every pass of the main loop.
void ShowPendingWindows();

// The window that is shown as a popover, or null. There is at most one.
Window* GetActivePopover();
void SetActivePopover(Window* window);
void PopdownActivePopover();

}  // namespace vell
