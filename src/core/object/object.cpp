#include "core/object/object.h"

#include <atomic>
#include <cstring>

#include "base/check.h"
#include "base/simple_vector.h"
#include "core/object/added_handlers.h"
#include "core/object/class_decl.h"
#include "core/object/class_record.h"
#include "core/object/object_memory.h"
#include "core/object/weak_reference.h"
#include "vell/class.h"
#include "vell/exception.h"

namespace vell {
namespace {

// Guarded by ObjectModelLock.
RuntimeObject* sNewestObject;
uint64_t sObjectsCreated;
uint64_t sObjectsFreed;
bool sIsFreeing;
constinit std::atomic<ObjectFreedHook> sObjectFreedHook = nullptr;
auto& sDeferredReleases = *new SimpleVector<RuntimeObject*>;

std::atomic_ref<uint32_t> RefCount(RuntimeObject& object) {
  return std::atomic_ref(object.refCount);
}

// Complemented links keep the list from looking like references to a leak checker.
uintptr_t EncodeLink(RuntimeObject* object) { return ~reinterpret_cast<uintptr_t>(object); }

RuntimeObject* DecodeLink(uintptr_t link) {
  return link ? reinterpret_cast<RuntimeObject*>(~link) : nullptr;
}

void RegisterLiveObject(RuntimeObject& object) {
  object.previousLink = EncodeLink(nullptr);
  object.nextLink = EncodeLink(sNewestObject);
  if (sNewestObject) sNewestObject->previousLink = EncodeLink(&object);
  sNewestObject = &object;
  ++sObjectsCreated;
}

void UnregisterLiveObject(RuntimeObject& object) {
  RuntimeObject* previous = PreviousLiveObject(object);
  RuntimeObject* next = NextLiveObject(object);
  if (previous) {
    previous->nextLink = EncodeLink(next);
  } else {
    sNewestObject = next;
  }
  if (next) next->previousLink = EncodeLink(previous);
  ++sObjectsFreed;
}

// The declaration of the class, or of its nearest ancestor that has one.
const ClassDeclBase* FindClassDecl(const RuntimeClass* classPtr) {
  while (classPtr && !classPtr->cppGlueDecl) classPtr = classPtr->base;
  return classPtr ? static_cast<const ClassDeclBase*>(classPtr->cppGlueDecl) : nullptr;
}

// The bytes of an object's block that lie before its header.
size_t PrefixSize(const RuntimeClass& classRecord, const ClassDeclBase* decl) {
  if (HasBackwardsProperties(classRecord)) return AlignToWord(classRecord.instanceSize);
  return decl ? AlignToWord(decl->GetPrefixSize()) : 0;
}

// The bytes of an object from its header on.
size_t InstanceSize(const RuntimeClass& classRecord, const ClassDeclBase* decl) {
  return decl ? decl->GetInstanceSize(LanguageSize(classRecord)) : LanguageSize(classRecord);
}

struct ObjectBlock {
  std::byte* start;
  size_t size;
};

ObjectBlock BlockWithPrefix(RuntimeObject& object, size_t prefix, size_t size) {
  return {reinterpret_cast<std::byte*>(&object) - prefix, prefix + size};
}

// The block of an object whose class has kSizedObjectsFlag, and not kPropertiesBackwardsFlag,
// begins with a word that holds the size of the object from its header on, which NewLiveObject
// sets. It is 0 in an object that RuntimeNewObject made, which has its class's size.
constexpr size_t kSizeWord = sizeof(size_t);

bool HasSizeWord(const RuntimeClass& classRecord) {
  return HasSizedObjects(classRecord) && !HasBackwardsProperties(classRecord);
}

[[gnu::noinline]] ObjectBlock SizedBlockOf(RuntimeObject& object, const RuntimeClass& classRecord,
                                           const ClassDeclBase* decl) {
  const size_t prefix = kSizeWord + PrefixSize(classRecord, decl);
  const size_t size =
      *reinterpret_cast<const size_t*>(reinterpret_cast<std::byte*>(&object) - prefix);
  return BlockWithPrefix(object, prefix, size ? size : InstanceSize(classRecord, decl));
}

// The block that an object was made in.
ObjectBlock BlockOf(RuntimeObject& object, const RuntimeClass& classRecord,
                    const ClassDeclBase* decl) {
  // The common case: the application's classes keep their properties before the header.
  if (HasBackwardsProperties(classRecord)) [[likely]] {
    return BlockWithPrefix(object, AlignToWord(classRecord.instanceSize),
                           InstanceSize(classRecord, decl));
  }
  if (HasSizedObjects(classRecord)) [[unlikely]] {
    return SizedBlockOf(object, classRecord, decl);
  }
  const size_t prefix = decl ? AlignToWord(decl->GetPrefixSize()) : 0;
  return BlockWithPrefix(object, prefix, InstanceSize(classRecord, decl));
}

// Most objects have a few words of data, and for those the call of memset is the greater cost.
void ZeroBytes(std::byte* bytes, size_t count) {
  constexpr size_t kWord = sizeof(void*);
  constexpr size_t kStep = 2 * kWord;
  if (count >= kStep && count <= 2 * kStep) {
    std::memset(bytes, 0, kStep);
    std::memset(bytes + count - kStep, 0, kStep);
  } else if (count >= kWord && count < kStep) {
    // A box of one number.
    std::memset(bytes, 0, kWord);
    std::memset(bytes + count - kWord, 0, kWord);
  } else if (count > 0) {
    std::memset(bytes, 0, count);
  }
}

RuntimeObject* AllocateLiveObject(RuntimeClass& classRecord, size_t prefix, size_t size) {
  auto* block = static_cast<std::byte*>(AllocateObjectBlock(prefix + size));
  if (!block) return nullptr;
  auto* object = new (block + prefix) RuntimeObject{.methodTable = classRecord.methodTable,
                                                    .classPtr = &classRecord,
                                                    .eventTable = classRecord.events.entries,
                                                    .refCount = 1};
  ZeroBytes(block, prefix);
  ZeroBytes(block + prefix + sizeof *object, size - sizeof *object);
  RegisterLiveObject(*object);
  return object;
}

void RunConstructHooks(const RuntimeClass& classRecord, RuntimeObject* object) {
  if (classRecord.base) RunConstructHooks(*classRecord.base, object);
  if (classRecord.constructHook) classRecord.constructHook(object);
}

RuntimeObject* MakeObject(RuntimeClass& parent, size_t sizeWord) {
  const ClassDeclBase* decl = FindClassDecl(&parent);
  RuntimeObject* object =
      AllocateLiveObject(parent, sizeWord + PrefixSize(parent, decl), InstanceSize(parent, decl));
  if (!object) return nullptr;
  if (decl) decl->Construct(object);
  RunConstructHooks(parent, object);
  return object;
}

// An interface is reported, and made all the same.
[[gnu::noinline]] RuntimeObject* MakeUnusualObject(RuntimeClass& parent) {
  VELL_CHECK_AS(!IsInterface(parent), "!(parent->flags & RuntimeClass::kInterfaceFlag)");
  return MakeObject(parent, HasSizeWord(parent) ? kSizeWord : 0);
}

RuntimeObject* CreateObject(RuntimeClass& parent) {
  ObjectModelLock lock;
  // Most classes need only this one test of their flags.
  if (parent.flags & (kInterfaceFlag | kSizedObjectsFlag)) [[unlikely]] {
    return MakeUnusualObject(parent);
  }
  return MakeObject(parent, 0);
}

// False when a hook stored a new reference, which keeps the object alive. The hook's own reference
// is let go as DropReference lets go of a last one: with a plain store while no preemptive thread
// runs.
bool RunDestructorHooks(RuntimeObject& object) {
  for (const RuntimeClass* level = object.classPtr; level; level = level->base) {
    if (!level->destructorHook) continue;
    RefCount(object).store(1, std::memory_order_relaxed);
    level->destructorHook(&object);
    if (RefCount(object).load(std::memory_order_acquire) == 1 && !PreemptiveThreadsRunning()) {
      RefCount(object).store(0, std::memory_order_relaxed);
    } else if (RefCount(object).fetch_sub(1, std::memory_order_acq_rel) > 1) {
      return false;
    }
  }
  return true;
}

void FreeObjectMemory(RuntimeObject& object) {
  const RuntimeClass& classRecord = *object.classPtr;
  if (gWeakSlotCount > 0) ClearWeakReferences(&object);
  // The walk that runs the release hooks finds the declaration too.
  const void* declaration = nullptr;
  for (const RuntimeClass* level = &classRecord; level; level = level->base) {
    if (level->releaseHook) level->releaseHook(&object);
    if (!declaration) declaration = level->cppGlueDecl;
  }
  const auto* decl = static_cast<const ClassDeclBase*>(declaration);
  if (decl) decl->Destruct(&object);
  if (const ObjectFreedHook hook = sObjectFreedHook.load(std::memory_order_relaxed)) hook(&object);
  if (HasPrivateEventTable(object)) [[unlikely]]
    FreePrivateEventTable(object);
  UnregisterLiveObject(object);
  // The block goes back whole, so that the cache keeps it with blocks of its own size and the
  // address sanitizer catches a use of any of its bytes.
  const ObjectBlock block = BlockOf(object, classRecord, decl);
  FreeObjectBlock(block.start, block.size);
}

[[gnu::noinline]] void DeferRelease(RuntimeObject& object) { sDeferredReleases.Append(&object); }

// Only the outermost call frees memory, so a long chain of objects dies at a constant stack depth.
[[gnu::noinline, gnu::flatten]] void DestroyObject(RuntimeObject& object) {
  ObjectModelLock lock;
  if (!RunDestructorHooks(object)) return;
  if (sIsFreeing) return DeferRelease(object);
  sIsFreeing = true;
  FreeObjectMemory(object);
  while (!sDeferredReleases.empty()) FreeObjectMemory(*sDeferredReleases.pop_back());
  sIsFreeing = false;
}

// A count never leaves 0, not even for a moment: another thread may be freeing the object.
inline bool AddReference(RuntimeObject& object) {
  uint32_t count = RefCount(object).load(std::memory_order_relaxed);
  while (count != 0) {
    if (RefCount(object).compare_exchange_weak(count, count + 1, std::memory_order_relaxed)) {
      return true;
    }
  }
  return false;
}

// True for the last reference. A dying object's count stays 0, which pairs with AddReference:
// release hooks may lock and unlock the object that they are given.
inline bool DropReference(RuntimeObject& object) {
  const uint32_t count = RefCount(object).load(std::memory_order_acquire);
  if (count == 0) return false;
  if (count == 1 && !PreemptiveThreadsRunning()) {
    // No other thread holds the object, and none can be resolving a weak reference to it.
    RefCount(object).store(0, std::memory_order_relaxed);
    return true;
  }
  return RefCount(object).fetch_sub(1, std::memory_order_acq_rel) == 1;
}

}  // namespace

RuntimeObject* NewLiveObject(RuntimeClass* classPtr, size_t size) {
  ObjectModelLock lock;
  if (!VELL_CHECK(HasSizedObjects(*classPtr) && !HasBackwardsProperties(*classPtr) &&
                  size >= sizeof(RuntimeObject))) {
    return nullptr;
  }
  RuntimeObject* const object = AllocateLiveObject(*classPtr, kSizeWord, size);
  if (object) reinterpret_cast<size_t*>(object)[-1] = size;
  return object;
}

ObjectHandle RetainIfAlive(RuntimeObject* object) {
  return object && AddReference(*object) ? ObjectHandle::Adopt(object) : nullptr;
}

bool IsDying(RuntimeObject& object) {
  return RefCount(object).load(std::memory_order_relaxed) == 0;
}

void SetObjectFreedHook(ObjectFreedHook hook) { sObjectFreedHook = hook; }

ObjectExtent ExtentOf(RuntimeObject& object) {
  const RuntimeClass& classRecord = *object.classPtr;
  const ObjectBlock block = BlockOf(object, classRecord, FindClassDecl(&classRecord));
  const auto* header = reinterpret_cast<const std::byte*>(&object);
  const size_t before = static_cast<size_t>(header - block.start);
  return {.before = HasSizeWord(classRecord) ? before - kSizeWord : before,
          .after = block.size - before};
}

RuntimeObject* LiveObjectListHead() { return sNewestObject; }
RuntimeObject* NextLiveObject(const RuntimeObject& object) { return DecodeLink(object.nextLink); }

RuntimeObject* PreviousLiveObject(const RuntimeObject& object) {
  return DecodeLink(object.previousLink);
}

size_t LiveObjectCount() { return sObjectsCreated - sObjectsFreed; }
uint64_t LiveObjectListVersion() { return sObjectsCreated + sObjectsFreed; }

}  // namespace vell

using namespace vell;

[[gnu::flatten]] RuntimeObject* RuntimeNewObject(RuntimeClass* parent) {
  RuntimeObject* object = parent ? CreateObject(*parent) : nullptr;
  if (!object) RaiseNilObjectException();
  return object;
}

RuntimeObject* RuntimeLockObject(RuntimeObject* object) {
  if (object) AddReference(*object);
  return object;
}

[[gnu::flatten]] void RuntimeUnlockObject(RuntimeObject* object) {
  if (object && DropReference(*object)) DestroyObject(*object);
}

void RuntimeLockUnlockObjects(RuntimeObject* newObject, RuntimeObject* oldObject) {
  if (newObject == oldObject) return;
  RuntimeLockObject(newObject);
  RuntimeUnlockObject(oldObject);
}
