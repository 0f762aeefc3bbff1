#include "ui/control/drag_events.h"

#include "core/object/event.h"
#include "ui/control/coordinates.h"
#include "ui/controls/canvas_control.h"

namespace vell {
namespace {

template <typename Result, typename... Args>
Result Fire(RuntimeObject* target, std::string_view name, Args... args) {
  using DragEvent = Event<Result(Args...)>;
  if (EmbeddedContainerClass.IsInstance(target)) target = TemplateWindowOf(target);
  const DragEvent event = AsView(target) ? DragEvent(DesktopWindowClass, WindowClass, name)
                                         : DragEvent(DesktopUIControlClass, RectControlClass, name);
  return event.Fire(target, args...);
}

}  // namespace

bool FireDragEnter(RuntimeObject* target, RuntimeObject* item, int64_t action) {
  return Fire<bool>(target, "DragEnter", item, action);
}

bool FireDragOver(RuntimeObject* target, Point position, RuntimeObject* item, int64_t action) {
  return Fire<bool>(target, "DragOver", ToInteger(position.x), ToInteger(position.y), item, action);
}

void FireDragExit(RuntimeObject* target, RuntimeObject* item, int64_t action) {
  Fire<void>(target, "DragExit", item, action);
}

void FireDropObject(RuntimeObject* target, RuntimeObject* item, int64_t action) {
  if (item) Fire<void>(target, "DropObject", item, action);
}

}  // namespace vell
