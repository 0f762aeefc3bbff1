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
  kMenu
};

// A handler that ignores those parameters. It accepts a press, and answers false otherwise.
standin::Code HandlerOfShape(Shape shape, std::function<void(RuntimeObject*)> act);

// An "ActionNotificationReceiver" and a "DataNotificationReceiver", of a class named "Receiver".
standin::Object NewActionReceiver(standin::Code performAction);
standin::Object NewDataReceiver(standin::Code dataChanged);

}  // namespace test
