#pragma once

#include "graphics/geometry/units.h"

// The events that every control has. The caller keeps the control alive, through an EventScope on
// its pane or a handle.
namespace vell {

struct RuntimeControl;

// Each fires at most once between the making of the control's pane and its end.
void FireControlOpening(RuntimeControl& control);
void FireControlClosing(RuntimeControl& control);

// Whether the application handles "MouseEnter" or "MouseExit", and "MouseMove".
bool ControlWantsMouseEnterExit(RuntimeControl& control);
bool ControlWantsMouseMove(RuntimeControl& control);

// These also set and clear the control's mouse-inside flag.
void FireControlMouseEnter(RuntimeControl& control);
void FireControlMouseExit(RuntimeControl& control);

// The position is passed on as it is.
void FireControlMouseMove(RuntimeControl& control, Points x, Points y);

// Takes a position in the window. True when the handler used the wheel.
bool FireControlMouseWheel(RuntimeControl& control, Points x, Points y, Points deltaX,
                           Points deltaY);

}  // namespace vell
