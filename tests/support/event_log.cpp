/*
 * Turns objects into the text that starts a log entry or the message of a raised exception.
 */
#include "tests/support/event_log.h"

#include "tests/support/application.h"
#include "vell/control.h"
#include "vell/exception.h"

namespace test {

void EventLog::RaiseNamed(RuntimeObject* self, const char* event) {
  RaiseIOException(NameOf(self) + '.' + (RuntimeGetCurrentException() ? "late" : "") + event);
}

std::string EventLog::NameOf(RuntimeObject* object) {
  if (!standin::IsA(object, "DesktopControl") && !standin::IsA(object, "Control")) {
    return Describe(object);
  }
  // A control named "OK" with index 3 becomes "OK3", and one outside a control set stays "OK".
  const int64_t index = ControlIndexGetter(object, 0);
  return standin::Take(ControlNameGetter(object, 0)) +
         (index == VELL_NO_CONTROL_INDEX ? "" : std::to_string(index));
}

std::string EventLog::Describe(RuntimeObject* object) {
  return object ? object->classPtr->name : "Nil";
}

}  // namespace test
