// The life of an object below the entry points: its memory and the list of live objects.
#pragma once

#include <cstddef>

#include "core/object/handle.h"
#include "core/object/object_model_lock.h"
#include "vell/object.h"

namespace vell {

// For objects whose class record is the library's own, such as arrays and delegates: a zeroed and
// live object of `size` bytes with one reference, or Nil. No hook has run on it. The class must
// have kSizedObjectsFlag and not kPropertiesBackwardsFlag, and its release hook frees what the
// object owns.
RuntimeObject* NewLiveObject(RuntimeClass* classPtr, size_t size);

// A reference to an object that was reached without one, as through a weak slot or a cache. Nil if
// the object is dying. Call it under ObjectModelLock, which keeps the memory from being freed.
ObjectHandle RetainIfAlive(RuntimeObject* object);

// After the last reference went and no destructor hook kept the object: its memory is about to go.
bool IsDying(RuntimeObject& object);

// Where an object's bytes lie around its header: `before` it, and `after` from its start, the
// header included. The size word of a sized object is not among them.
struct ObjectExtent {
  size_t before;
  size_t after;
};
ObjectExtent ExtentOf(RuntimeObject& object);

// The live objects, newest first. Walk them under ObjectModelLock.
RuntimeObject* LiveObjectListHead();
RuntimeObject* NextLiveObject(const RuntimeObject& object);
RuntimeObject* PreviousLiveObject(const RuntimeObject& object);
size_t LiveObjectCount();

// Differs after every change to the list.
uint64_t LiveObjectListVersion();

// Sees each object after its release hooks and the destruction of its native data, before its
// memory goes, on the thread that frees it. What those released has been reported by then.
using ObjectFreedHook = void (*)(RuntimeObject* object);

// Null removes the hook. The debugger sets it while it is attached, to forget what it watched.
void SetObjectFreedHook(ObjectFreedHook hook);

}  // namespace vell
