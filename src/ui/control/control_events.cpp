/*
 * Turns what happens to a control into events on its runtime object, for newer and classic classes
 * alike. Most events are constants that pair the two classes, while mouse buttons and focus are
 * looked up by name at each call, with the classic class given by the caller. Positions and wheel
 * distances are converted to integers on the way. Flags in the control's record make opening and
 * closing fire at most once and track whether the mouse is inside.
 */
#include "ui/control/control_events.h"

#include <string_view>
#include <utility>

#include "core/object/event.h"
#include "ui/control/coordinates.h"
#include "ui/control/drag_events.h"
#include "ui/control/runtime_control.h"
#include "ui/transfer/drag_item.h"

namespace vell {
namespace {

// Opening and closing have a different name on each of the two classes, so both names are given.
// The mouse and key events below share one name.
const Event<void()> kOpening(DesktopControlClass, "Opening", ControlClass, "Open");
const Event<void()> kClosing(DesktopControlClass, "Closing", ControlClass, "Close");
const Event<void()> kMouseEnter(DesktopUIControlClass, RectControlClass, "MouseEnter");
const Event<void()> kMouseExit(DesktopUIControlClass, RectControlClass, "MouseExit");
const Event<void(int64_t x, int64_t y)> kMouseMove(DesktopUIControlClass, RectControlClass,
                                                   "MouseMove");
const Event<bool(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY)> kMouseWheel(
    DesktopUIControlClass, RectControlClass, "MouseWheel");
const Event<bool(stringStorage* key)> kKeyDown(DesktopUIControlClass, RectControlClass, "KeyDown");
const Event<void(stringStorage* key)> kKeyUp(DesktopUIControlClass, RectControlClass, "KeyUp");

// The newer class declares these once for all of its controls. A classic control finds its own
// by name, in whichever of its classes declares them.
const Event<bool(int64_t x, int64_t y)> kMouseDown(DesktopUIControlClass, "MouseDown");
const Event<void(int64_t x, int64_t y)> kMouseDrag(DesktopUIControlClass, "MouseDrag");
const Event<void(int64_t x, int64_t y)> kMouseUp(DesktopUIControlClass, "MouseUp");
const Event<void()> kFocusReceived(DesktopUIControlClass, "FocusReceived");
const Event<void()> kFocusLost(DesktopUIControlClass, "FocusLost");

// The result type is the handler's: bool for a mouse down, which can be answered, and void for a
// drag or a release.
template <typename Result>
Result FireAt(RuntimeControl& control, const ClassDeclBase& classic, std::string_view name,
              Point position) {
  // The classic class varies with the kind of control, so the event is built here from the
  // caller's class and cannot be a single constant.
  return EventByName<Result(int64_t x, int64_t y)>(DesktopUIControlClass, classic, name)
      .Fire(&control, ToInteger(position.x), ToInteger(position.y));
}

// Focus events need two names, because the classic classes use other words for them.
void FireFocus(RuntimeControl& control, std::string_view newerName, const ClassDeclBase& classic,
               std::string_view classicName) {
  EventByName<void()>(DesktopUIControlClass, newerName, classic, classicName).Fire(&control);
}

}  // namespace

void FireControlOpening(RuntimeControl& control) {
  // The order of the tests matters. Once closing has fired, opening never fires and its flag is
  // left alone. Otherwise the flag is set before the handler runs, so a handler that leads back
  // here does not fire the event twice.
  if (control.mClosingFired || std::exchange(control.mOpeningFired, true)) return;
  kOpening.Fire(&control);
}

void FireControlClosing(RuntimeControl& control) {
  // Closing does not depend on opening, so a control that never opened still hears of it. The flag
  // is already set while the handler runs, and the contextual menu code reads it to pass over a
  // control that is closing.
  if (!std::exchange(control.mClosingFired, true)) kClosing.Fire(&control);
}

bool FireControlMouseDown(RuntimeControl& control, const ClassDeclBase& classic, Point position) {
  // The handler's answer goes back to the caller unchanged.
  return FireAt<bool>(control, classic, "MouseDown", position);
}

void FireControlMouseDrag(RuntimeControl& control, const ClassDeclBase& classic, Point position) {
  FireAt<void>(control, classic, "MouseDrag", position);
}

void FireControlMouseUp(RuntimeControl& control, const ClassDeclBase& classic, Point position) {
  FireAt<void>(control, classic, "MouseUp", position);
}

void FireControlFocusReceived(RuntimeControl& control, const ClassDeclBase& classic) {
  FireFocus(control, "FocusReceived", classic, "GotFocus");
}

void FireControlFocusLost(RuntimeControl& control, const ClassDeclBase& classic) {
  FireFocus(control, "FocusLost", classic, "LostFocus");
}

// The flag changes first, so that a handler that runs the main loop is not entered again.
void FireControlMouseEnter(RuntimeControl& control) {
  control.mMouseInside = true;
  kMouseEnter.Fire(&control);
}

void FireControlMouseExit(RuntimeControl& control) {
  // The flag is cleared before the event for the same reason as on entering.
  control.mMouseInside = false;
  kMouseExit.Fire(&control);
}

void FireControlMouseMove(RuntimeControl& control, Point position) {
  // This neither reads nor sets mMouseInside, so the caller sees to it that enter and exit are
  // fired around the moves.
  kMouseMove.Fire(&control, ToInteger(position.x), ToInteger(position.y));
}

bool FireControlMouseWheel(RuntimeControl& control, Point position, Points deltaX, Points deltaY) {
  return kMouseWheel.Fire(&control, ToInteger(position.x), ToInteger(position.y), ToInteger(deltaX),
                          ToInteger(deltaY));
}

bool FireControlKeyDown(RuntimeControl& control, const string& key) {
  return kKeyDown.Fire(&control, key.Get());
}

void FireControlKeyUp(RuntimeControl& control, const string& key) {
  kKeyUp.Fire(&control, key.Get());
}

bool FireControlDragEnter(RuntimeControl& control, DragItemObject* item) {
  // The item must not be null, since its action is read here and passed along with it. The other
  // three drag functions rely on the same.
  return FireDragEnter(&control, item, item->mAction);
}

bool FireControlDragOver(RuntimeControl& control, DragItemObject* item, Point position) {
  // Unlike the mouse events, the position is handed on as it is, without conversion to integers
  // here.
  return FireDragOver(&control, position, item, item->mAction);
}

void FireControlDragExit(RuntimeControl& control, DragItemObject* item) {
  FireDragExit(&control, item, item->mAction);
}

void FireControlDropObject(RuntimeControl& control, DragItemObject* item) {
  FireDropObject(&control, item, item->mAction);
}

}  // namespace vell
