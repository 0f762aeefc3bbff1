#pragma once

#include "graphics/geometry/units.h"

namespace vell {

class SubPane;

// How far a focus ring may reach beyond its pane's bounds. The area is redrawn when it goes.
inline constexpr Points kFocusRingMargin = 3;

// The one pane of the process that has the keyboard focus, or null.
SubPane* GetFocusPane();

// Tells the old pane LostFocus and then, unless that moved the focus, or closed, hid or disabled
// `pane`, gives `pane` the GTK focus and tells it GotFocus. A pane that is hidden or disabled
// already changes nothing.
void SetFocusPane(SubPane* pane);

// Leaves no pane with the focus, and no widget of the front window.
void ClearKeyboardFocus();

}  // namespace vell
