#include "core/object/event.h"

#include "base/check.h"

namespace vell {

RuntimeCode LookupEventInDecls(RuntimeObject* object, const ClassDeclBase& newer,
                               std::string_view newerName, const ClassDeclBase& classic,
                               std::string_view classicName) {
  if (!object) return nullptr;
  if (newer.IsInstance(object)) return newer.LookupEventHandlerByName(object, newerName);
  if (!VELL_CHECK_AS(classic.IsInstance(object), "decl2.IsInstance(obj)")) return nullptr;
  return classic.LookupEventHandlerByName(object, classicName);
}

RuntimeCode LookupDeclaredEvent(RuntimeObject* object, const DeclaredEvent* newer,
                                const DeclaredEvent& classic) {
  if (!object) return nullptr;
  if (newer && newer->owner->IsInstance(object)) {
    return newer->owner->LookupEventHandler(object, newer->event);
  }
  if (newer && !VELL_CHECK_AS(classic.owner->IsInstance(object), "decl2.IsInstance(obj)")) {
    return nullptr;
  }
  return classic.owner->LookupEventHandler(object, classic.event);
}

RuntimeCode LookupEventHook(RuntimeObject* object, int32_t hook) {
  if (!object || !VELL_CHECK(hook > 0)) return nullptr;
  const int64_t eventCount = object->classPtr->events.count;
  if (!VELL_CHECK(eventCount >= hook) || !object->eventTable) return nullptr;
  return object->eventTable[hook - 1].handler;
}

}  // namespace vell
