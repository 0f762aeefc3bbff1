// Reading the class records that the application builds.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "base/hook.h"
#include "vell/class.h"
#include "vell/object.h"

namespace vell {

inline bool IsInterface(const RuntimeClass& record) { return record.flags & kInterfaceFlag; }

inline bool HasBackwardsProperties(const RuntimeClass& record) {
  return record.flags & kPropertiesBackwardsFlag;
}

// Set by the library on its own classes whose objects NewLiveObject makes, each with a size of its
// own, which the object's block keeps in a word before the header. The compiler sets only the flags
// of vell/class.h; an application's class with this one too would only give each object a word
// more.
inline constexpr uint32_t kSizedObjectsFlag = 0x80000000;

inline bool HasSizedObjects(const RuntimeClass& record) { return record.flags & kSizedObjectsFlag; }

// The bytes from an instance's header to the end of what the application keeps behind it.
inline size_t LanguageSize(const RuntimeClass& record) {
  return sizeof(RuntimeObject) + (HasBackwardsProperties(record) ? 0 : record.instanceSize);
}

// Each includes what the class inherits.
inline std::span<RuntimeMethod> MethodsOf(const RuntimeClass& record) {
  return {record.methods.entries, record.methods.count};
}

inline std::span<RuntimeEvent> EventsOf(const RuntimeClass& record) {
  return {record.events.entries, record.events.count};
}

inline std::span<RuntimeProperty> PropertiesOf(const RuntimeClass& record) {
  return {record.properties.entries, record.properties.count};
}

inline std::span<RuntimeInterface> InterfacesOf(const RuntimeClass& record) {
  auto* behindRecord = const_cast<RuntimeClass*>(&record) + 1;
  return {reinterpret_cast<RuntimeInterface*>(behindRecord), record.interfaceCount};
}

// Names of classes and members match in any ASCII case. A name that is not set matches nothing.
bool IsNamed(const char* name, std::string_view wanted);

// True for the class itself too.
bool DescendsFrom(const RuntimeClass* record, const RuntimeClass* ancestor);

// The newest class of that name, or Nil.
RuntimeClass* RuntimeFindClass(std::string_view name);

// The class's methods for exactly this interface, or Nil.
const RuntimeInterface* FindInterface(const RuntimeClass& record, const RuntimeClass* interface);

// The code of the object's first method of that name, or Nil.
RuntimeCode FindMethodByName(RuntimeObject* object, std::string_view name);

// Lets the caches above the core that are keyed by class record forget one before it is freed,
// under ObjectModelLock.
VELL_HOOK(gClassDestroyed, void(const RuntimeClass* record));

}  // namespace vell
