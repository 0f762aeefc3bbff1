// Application code that a test hands to the library.
#pragma once

#include <functional>

#include "standin/class_builder.h"

namespace test {

// The parameters of an event that follow the object, and its result.
enum class Shape {
  kPlain,
  kInteger,
  kObject,
  kPoint,
  kPress,
  kWheel,
  kKey,
  kKeyUp,
  kFlag,
  kPaint,
  kMenu,
  kChoice,     // a menu item, answered with a Boolean
  kDragEnter,  // a DragItem and an action, answered with a Boolean
  kDragOver,   // a point before them, the same answer
  kDragItem,   // a DragItem and an action, no answer
  kRefusal     // a String and a position
};

// A handler that ignores those parameters. It accepts a press and a drag, and answers false
// otherwise.
standin::Code HandlerOfShape(Shape shape, std::function<void(RuntimeObject*)> act);

// An "ActionNotificationReceiver" and a "DataNotificationReceiver", of a class named "Receiver".
standin::Object NewActionReceiver(standin::Code performAction);
standin::Object NewDataReceiver(standin::Code dataChanged);

}  // namespace test
