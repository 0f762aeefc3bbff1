// Handlers that are added to one object at run time. The first gives the object its own copy of
// its class's event table.
#pragma once

#include <cstdint>
#include <string_view>

#include "vell/class.h"
#include "vell/object.h"

namespace vell {

// AddHandler and RemoveHandler for native code: no delegate, and false in place of an exception.
bool AddEventHandlerCode(RuntimeObject* target, uint32_t index, RuntimeCode code);
bool RemoveEventHandlerCode(RuntimeObject* target, uint32_t index, RuntimeCode code);

bool IsEventHandledByName(RuntimeObject* target, std::string_view eventName);

inline bool HasPrivateEventTable(const RuntimeObject& object) {
  return object.eventTable != object.classPtr->events.entries;
}

void FreePrivateEventTable(RuntimeObject& object);

// Before the class record is freed, under ObjectModelLock.
void ForgetAddHandlerCallback(const RuntimeClass* record);

}  // namespace vell
