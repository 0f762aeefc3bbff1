// What the entry points of toolbar items need of the toolbars that show them.
#pragma once

#include <functional>

#include "ui/controls/toolbar.h"

namespace vell {

// The item's implementation, for "ToolItem" and "DesktopToolbarItem", their subclasses and
// "_ToolControl"; null for any other object and for Nil.
ToolItemImp* ToolItemImpOf(RuntimeObject* item);

// Calls `visit` with the pane of every toolbar that has one and shows the item, in the order in
// which the panes were made, until it answers false. Each pane is a toolbar's at the time of its
// call, whatever earlier calls changed.
void ForEachPaneShowing(const ToolItemImp& item, const std::function<bool(ToolbarImp&)>& visit);

// Builds the item again, from its present properties, at its first place in every toolbar.
void RefreshToolItem(RuntimeObject* item);

}  // namespace vell
