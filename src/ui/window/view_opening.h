#pragma once

namespace vell {

struct RuntimeView;

// Gives the view a window pane, placed relative to `parent` if that is open, and makes its controls
// and their panes. A handler may have closed the window again on return.
void OpenWindowPane(RuntimeView& view, RuntimeView* parent);

}  // namespace vell
