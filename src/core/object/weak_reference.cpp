#include "core/object/weak_reference.h"

#include <unordered_map>
#include <unordered_set>

#include "base/check.h"
#include "core/object/class_decl.h"
#include "core/object/object.h"

namespace vell {
namespace {

// Guarded by ObjectModelLock. An object may have very many slots, as a parent has of its children.
auto& sSlotsByObject =
    *new std::unordered_map<RuntimeObject*, std::unordered_multiset<RuntimeObject**>>;

bool CheckSlot(RuntimeObject* obj, RuntimeObject** addr) {
  return VELL_CHECK(obj) && VELL_CHECK(addr) &&
         VELL_CHECK_AS(reinterpret_cast<uintptr_t>(addr) % alignof(RuntimeObject*) == 0,
                       "0 == (reinterpret_cast<uintptr_t>(addr) % alignof(RuntimeObject **))");
}

bool ForgetSlot(RuntimeObject* object, RuntimeObject** slot) {
  const auto entry = sSlotsByObject.find(object);
  if (entry == sSlotsByObject.end() || !entry->second.extract(slot)) return false;
  if (entry->second.empty()) sSlotsByObject.erase(entry);
  --gWeakSlotCount;
  return true;
}

struct WeakRefObject : RuntimeObject {
  WeakHandle target;
};
static_assert(sizeof(WeakRefObject) == 56);

ClassDecl<WeakRefObject> WeakRefClass("WeakRef");

}  // namespace

void RegisterWeakReference(RuntimeObject* obj, RuntimeObject** addr) {
  if (!CheckSlot(obj, addr)) return;
  ObjectModelLock lock;
  // The slots of an object that is being freed may have been cleared already, and this one would
  // go on naming the memory, soon another object's.
  if (IsDying(*obj)) {
    *addr = nullptr;
    return;
  }
  *addr = obj;
  sSlotsByObject[obj].insert(addr);
  ++gWeakSlotCount;
}

bool UnregisterWeakReference(RuntimeObject* obj, RuntimeObject** addr) {
  if (!CheckSlot(obj, addr)) return false;
  ObjectModelLock lock;
  VELL_CHECK(*addr == obj);
  if (!VELL_CHECK_AS(ForgetSlot(obj, addr), "false")) return false;
  *addr = nullptr;
  return true;
}

void ResetWeakReference(RuntimeObject** slot, RuntimeObject* target) {
  ObjectModelLock lock;
  if (*slot) UnregisterWeakReference(*slot, slot);
  if (target) RegisterWeakReference(target, slot);
}

ObjectHandle ResolveWeakReference(RuntimeObject* const& slot) {
  ObjectModelLock lock;
  return RetainIfAlive(slot);
}

void ClearWeakReferences(RuntimeObject* object) {
  if (const auto entry = sSlotsByObject.extract(object)) {
    for (RuntimeObject** slot : entry.mapped()) *slot = nullptr;
    gWeakSlotCount -= entry.mapped().size();
  }
}

}  // namespace vell

using namespace vell;

void RegisterWeakRef(RuntimeObject* self, RuntimeObject* target) {
  WeakRefObject* weakRef = WeakRefClass.GetData(self);
  if (weakRef && target) weakRef->target.Reset(target);
}

void UnregisterWeakRef(RuntimeObject* self) {
  if (WeakRefObject* weakRef = WeakRefClass.GetData(self)) weakRef->target.Reset();
}

RuntimeObject* ResolveWeakRef(RuntimeObject* self, uint32_t) {
  WeakRefObject* weakRef = WeakRefClass.GetData(self);
  return weakRef ? weakRef->target.Resolve().Release() : nullptr;
}
