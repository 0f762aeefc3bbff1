#include "ui/control/control_events.h"

#include <utility>

#include "core/object/event.h"
#include "ui/control/coordinates.h"
#include "ui/control/runtime_control.h"

namespace vell {
namespace {

const Event<void()> kOpening(DesktopControlClass, "Opening", ControlClass, "Open");
const Event<void()> kClosing(DesktopControlClass, "Closing", ControlClass, "Close");
const Event<void()> kMouseEnter(DesktopUIControlClass, RectControlClass, "MouseEnter");
const Event<void()> kMouseExit(DesktopUIControlClass, RectControlClass, "MouseExit");
const Event<void(int64_t x, int64_t y)> kMouseMove(DesktopUIControlClass, RectControlClass,
                                                   "MouseMove");
const Event<bool(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY)> kMouseWheel(
    DesktopUIControlClass, RectControlClass, "MouseWheel");

}  // namespace

void FireControlOpening(RuntimeControl& control) {
  if (control.mClosingFired || std::exchange(control.mOpeningFired, true)) return;
  kOpening.Fire(&control);
}

void FireControlClosing(RuntimeControl& control) {
  if (!std::exchange(control.mClosingFired, true)) kClosing.Fire(&control);
}

bool ControlWantsMouseEnterExit(RuntimeControl& control) {
  return AsUIControl(&control) &&
         (kMouseEnter.IsHandled(&control) || kMouseExit.IsHandled(&control));
}

bool ControlWantsMouseMove(RuntimeControl& control) {
  return AsUIControl(&control) && kMouseMove.IsHandled(&control);
}

// The flag changes first, so that a handler that runs the main loop is not entered again.
void FireControlMouseEnter(RuntimeControl& control) {
  control.mMouseInside = true;
  kMouseEnter.Fire(&control);
}

void FireControlMouseExit(RuntimeControl& control) {
  control.mMouseInside = false;
  kMouseExit.Fire(&control);
}

void FireControlMouseMove(RuntimeControl& control, Points x, Points y) {
  kMouseMove.Fire(&control, ToInteger(x), ToInteger(y));
}

bool FireControlMouseWheel(RuntimeControl& control, Points x, Points y, Points deltaX,
                           Points deltaY) {
  const Point local = RelativeTo(control.mBounds, {x, y});
  return kMouseWheel.Fire(&control, ToInteger(local.x), ToInteger(local.y), ToInteger(deltaX),
                          ToInteger(deltaY));
}

}  // namespace vell
