// Lets an application count and inspect the live objects.

#include <malloc.h>

#include <atomic>

#include "base/check.h"
#include "core/object/object.h"
#include "core/string/string.h"
#include "vell/class.h"

namespace vell {
namespace {

// Keeps an object's identifier from being used as its address.
constexpr uintptr_t kObjectIDMask = 0x5EED11;

// The last answer, so that a loop over the indexes takes one step for each.
struct CensusCursor {
  uint64_t listVersion = 0;
  int32_t index = 0;
  RuntimeObject* object = nullptr;
};

// The caller holds ObjectModelLock.
RuntimeObject* ObjectAtIndex(int32_t index) {
  static CensusCursor sCursor;
  if (index < 0) return nullptr;
  if (!sCursor.object || sCursor.listVersion != LiveObjectListVersion()) {
    sCursor = {LiveObjectListVersion(), 0, LiveObjectListHead()};
  }
  for (; sCursor.index > index; --sCursor.index) {
    sCursor.object = PreviousLiveObject(*sCursor.object);
  }
  for (; sCursor.object && sCursor.index < index; ++sCursor.index) {
    sCursor.object = NextLiveObject(*sCursor.object);
  }
  return sCursor.object;
}

}  // namespace
}  // namespace vell

using namespace vell;

int64_t RuntimeDebugObjectCount() {
  ObjectModelLock lock;
  return static_cast<int64_t>(LiveObjectCount());
}

int64_t RuntimeDebugObjectID(int32_t index) {
  ObjectModelLock lock;
  const RuntimeObject* object = ObjectAtIndex(index);
  return object ? static_cast<int64_t>(reinterpret_cast<uintptr_t>(object) ^ kObjectIDMask) : 0;
}

stringStorage* RuntimeDebugObjectClass(int32_t index) {
  ObjectModelLock lock;
  const RuntimeObject* object = ObjectAtIndex(index);
  if (!object) return nullptr;
  const RuntimeClass* defn = object->classPtr;
  if (!VELL_CHECK(defn) || !VELL_CHECK(defn->name)) return nullptr;
  return string(defn->name, kEncodingUTF8).Release();
}

int64_t RuntimeDebugObjectRefs(int32_t index) {
  ObjectModelLock lock;
  RuntimeObject* object = ObjectAtIndex(index);
  return object ? std::atomic_ref(object->refCount).load() : 0;
}

int64_t RuntimeDebugMemoryUsed() { return static_cast<int64_t>(mallinfo2().uordblks); }
