#pragma once

#include "ui/control/control_pane.h"
#include "ui/control/runtime_control.h"

namespace vell {

// Fires "CreatePane" and gives the new pane what every control has: its tab order, page,
// visibility, enabled state, help tag, cursor, and the delegate that fires key, wheel and drag
// events. The pane keeps the control alive until it closes.
void CreateControlPane(RuntimeControl* control);

// For "CreatePane" handlers: inside the initial parent if that has a pane, else in the window.
PanePlace PlaceOfControl(const RuntimeControl& control);

// For "CreatePane" handlers: makes a new pane the control's. From then on an EventScope is due
// around whatever can fire an event.
void AdoptPane(RuntimeControl& control, SubPane& pane);

}  // namespace vell
