// A weak reference is a slot that names an object without keeping it alive, and that turns Nil
// when the object is freed.
#pragma once

#include <cstddef>

#include "core/object/handle.h"

namespace vell {

// The registry itself, for slots whose place is fixed by the binary interface.
void RegisterWeakReference(RuntimeObject* obj, RuntimeObject** addr);
bool UnregisterWeakReference(RuntimeObject* obj, RuntimeObject** addr);

// Points the slot at another object, or at Nil.
void ResetWeakReference(RuntimeObject** slot, RuntimeObject* target);

// Nil once the object is dying or gone.
ObjectHandle ResolveWeakReference(RuntimeObject* const& slot);

// How many slots are registered. Guarded by ObjectModelLock.
inline size_t gWeakSlotCount = 0;

// The object is about to be freed. The caller holds ObjectModelLock.
void ClearWeakReferences(RuntimeObject* object);

// A slot that looks after its own registration.
class WeakHandle {
 public:
  WeakHandle() = default;
  explicit WeakHandle(RuntimeObject* target) { Reset(target); }
  WeakHandle(const WeakHandle& other) : WeakHandle(other.Resolve().Get()) {}
  ~WeakHandle() { Reset(); }

  WeakHandle& operator=(const WeakHandle& other) {
    Reset(other.Resolve().Get());
    return *this;
  }

  void Reset(RuntimeObject* target = nullptr) { ResetWeakReference(&mSlot, target); }
  ObjectHandle Resolve() const { return ResolveWeakReference(mSlot); }

 private:
  RuntimeObject* mSlot = nullptr;
};

}  // namespace vell
