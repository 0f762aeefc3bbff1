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

constexpr Event<void()> kOpening(DesktopControlClass, "Opening", ControlClass, "Open");
constexpr Event<void()> kClosing(DesktopControlClass, "Closing", ControlClass, "Close");
constexpr Event<void()> kMouseEnter(DesktopUIControlClass, RectControlClass, "MouseEnter");
constexpr Event<void()> kMouseExit(DesktopUIControlClass, RectControlClass, "MouseExit");
constexpr Event<void(int64_t x, int64_t y)> kMouseMove(DesktopUIControlClass, RectControlClass,
                                                       "MouseMove");
constexpr Event<bool(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY)> kMouseWheel(
    DesktopUIControlClass, RectControlClass, "MouseWheel");
constexpr Event<bool(stringStorage* key)> kKeyDown(DesktopUIControlClass, RectControlClass,
                                                   "KeyDown");
constexpr Event<void(stringStorage* key)> kKeyUp(DesktopUIControlClass, RectControlClass, "KeyUp");

template <typename Result>
Result FireAt(RuntimeControl& control, const ClassDeclBase& classic, std::string_view name,
              Point position) {
  return Event<Result(int64_t x, int64_t y)>(DesktopUIControlClass, classic, name)
      .Fire(&control, ToInteger(position.x), ToInteger(position.y));
}

void FireFocus(RuntimeControl& control, std::string_view newerName, const ClassDeclBase& classic,
               std::string_view classicName) {
  Event<void()>(DesktopUIControlClass, newerName, classic, classicName).Fire(&control);
}

}  // namespace

void FireControlOpening(RuntimeControl& control) {
  if (control.mClosingFired || std::exchange(control.mOpeningFired, true)) return;
  kOpening.Fire(&control);
}

void FireControlClosing(RuntimeControl& control) {
  if (!std::exchange(control.mClosingFired, true)) kClosing.Fire(&control);
}

bool FireControlMouseDown(RuntimeControl& control, const ClassDeclBase& classic, Point position) {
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
  control.mMouseInside = false;
  kMouseExit.Fire(&control);
}

void FireControlMouseMove(RuntimeControl& control, Point position) {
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
  return FireDragEnter(&control, item, item->mAction);
}

bool FireControlDragOver(RuntimeControl& control, DragItemObject* item, Point position) {
  return FireDragOver(&control, position, item, item->mAction);
}

void FireControlDragExit(RuntimeControl& control, DragItemObject* item) {
  FireDragExit(&control, item, item->mAction);
}

void FireControlDropObject(RuntimeControl& control, DragItemObject* item) {
  FireDropObject(&control, item, item->mAction);
}

}  // namespace vell
