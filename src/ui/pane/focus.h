#pragma once

namespace vell {

class SubPane;

// The one pane of the process that has the keyboard focus, or null.
SubPane* GetFocusPane();

// Tells the old pane LostFocus and then, unless that moved the focus or closed `pane`, gives `pane`
// the GTK focus and tells it GotFocus.
void SetFocusPane(SubPane* pane);

// Leaves no pane with the focus, and no widget of the front window.
void ClearKeyboardFocus();

}  // namespace vell
