/*
 * Sends the drag events of controls, windows and containers down one path. Each public function
 * passes its event to Fire, which finds the real target and picks the declaration that suits its
 * kind.
 */
#include "ui/control/drag_events.h"

#include <type_traits>

#include "core/object/event.h"
#include "ui/control/coordinates.h"
#include "ui/controls/canvas_control.h"

namespace vell {
namespace {

// Windows and containers have the same names for them as controls.
template <typename Signature>
struct DragEvent {
  // Each name is bound to two pairs of classes, a newer and a classic one in each.
  explicit DragEvent(const char* name)
      : ofView(DesktopWindowClass, WindowClass, name),
        ofControl(DesktopUIControlClass, RectControlClass, name) {}

  Event<Signature> ofView;
  Event<Signature> ofControl;
};

const DragEvent<bool(RuntimeObject* item, int64_t action)> kDragEnter("DragEnter");
const DragEvent<bool(int64_t x, int64_t y, RuntimeObject* item, int64_t action)> kDragOver(
    "DragOver");
const DragEvent<void(RuntimeObject* item, int64_t action)> kDragExit("DragExit");
const DragEvent<void(RuntimeObject* item, int64_t action)> kDropObject("DropObject");

// Result and Args are deduced from the event alone; type_identity_t lets the other arguments
// convert to them.
template <typename Result, typename... Args>
Result Fire(const DragEvent<Result(Args...)>& event, RuntimeObject* target,
            std::type_identity_t<Args>... args) {
  if (EmbeddedContainerClass.IsInstance(target)) target = TemplateWindowOf(target);
  return (AsView(target) ? event.ofView : event.ofControl).Fire(target, args...);
}

}  // namespace

bool FireDragEnter(RuntimeObject* target, RuntimeObject* item, int64_t action) {
  return Fire(kDragEnter, target, item, action);
}

bool FireDragOver(RuntimeObject* target, Point position, RuntimeObject* item, int64_t action) {
  // Handlers get whole points: 12.7, 3.2 arrives as 12, 3.
  return Fire(kDragOver, target, ToInteger(position.x), ToInteger(position.y), item, action);
}

void FireDragExit(RuntimeObject* target, RuntimeObject* item, int64_t action) {
  Fire(kDragExit, target, item, action);
}

void FireDropObject(RuntimeObject* target, RuntimeObject* item, int64_t action) {
  if (item) Fire(kDropObject, target, item, action);
}

}  // namespace vell
