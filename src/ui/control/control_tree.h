// Controls inside controls. The tree is that of the panes, so it crosses into containers.
#pragma once

#include <vector>

#include "ui/control/runtime_control.h"
#include "ui/pane/sub_pane.h"

namespace vell {

// The control whose pane holds this one's. Null in the window itself, and when closed.
RuntimeControl* ParentControlOf(const RuntimeControl& control);

// The controls whose panes lie inside this one's, each before those inside it.
std::vector<ControlHandle> ControlsInside(const RuntimeControl& control);

// The control that stands for the container which owns this one; null unless that is embedded.
RuntimeControl* HostControlOf(const RuntimeControl& control);

// The corner, in the outermost window, from which the language measures the control's place.
Point OriginOf(const RuntimeControl& control);

// Tells the control's pane, and then all controls inside it, that it is enabled, disabled, shown or
// hidden. One inside that is itself disabled or hidden stays so.
void ApplyControlState(RuntimeControl& control, PaneState state);

}  // namespace vell
