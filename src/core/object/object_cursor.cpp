#include <memory>
#include <vector>

#include "core/object/event.h"

namespace vell {
namespace {

struct objectCursorObject : RuntimeObject {
  // Exists from the constructor hook to the destructor hook.
  std::unique_ptr<std::vector<ObjectHandle>> cache;
  bool done = false;
};
static_assert(sizeof(objectCursorObject) == 64);

ClassDecl<objectCursorObject> ObjectCursorClass("ObjectCursor", nullptr,
                                                {"Remove", "PropertyCount", "PropertyName",
                                                 "GetPropertyValue"});

const Event<RuntimeObject*()> kNextObject(ObjectCursorClass, "NextObject");

int64_t FetchedCount(const objectCursorObject& cursor) {
  return cursor.cache ? std::ssize(*cursor.cache) : 0;
}

ObjectHandle Fetch(objectCursorObject& cursor) {
  if (cursor.done || !cursor.cache) return nullptr;
  auto item = ObjectHandle::Adopt(kNextObject.Fire(&cursor));
  if (item) {
    cursor.cache->push_back(item);
  } else {
    cursor.done = true;
  }
  return item;
}

}  // namespace
}  // namespace vell

using namespace vell;

void objectCursorConstructor(RuntimeObject* self) {
  if (auto* cursor = ObjectCursorClass.GetData(self)) {
    cursor->cache = std::make_unique<std::vector<ObjectHandle>>();
  }
}

void objectCursorDestructor(RuntimeObject* self) {
  if (auto* cursor = ObjectCursorClass.GetData(self)) cursor->cache.reset();
}

// Each entry point that fetches holds the cursor: the handler may let go of the last reference.

RuntimeObject* objectCursorNextObject(RuntimeObject* self) {
  const ObjectHandle keepAlive(self);
  auto* cursor = ObjectCursorClass.GetData(self);
  return cursor ? Fetch(*cursor).Release() : nullptr;
}

RuntimeObject* objectCursorGetItem(RuntimeObject* self, int64_t index) {
  const ObjectHandle keepAlive(self);
  auto* cursor = ObjectCursorClass.GetData(self);
  if (!cursor || index < 1) return nullptr;
  while (FetchedCount(*cursor) < index) {
    if (!Fetch(*cursor)) return nullptr;
  }
  return (*cursor->cache)[index - 1].Retain();
}

int64_t objectCursorCountGetter(RuntimeObject* self, uint32_t) {
  const ObjectHandle keepAlive(self);
  auto* cursor = ObjectCursorClass.GetData(self);
  if (!cursor) return 0;
  while (Fetch(*cursor)) {
  }
  return FetchedCount(*cursor);
}
