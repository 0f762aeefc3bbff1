// Objects: creation, reference counts, type tests, added event handlers, weak references,
// delegates and the census.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

struct RuntimeEvent;

// The header of every language object.
struct RuntimeObject {
  RuntimeCode* methodTable;
  RuntimeClass* classPtr;
  struct RuntimeEvent* eventTable;  // The class's, until a handler is added to this object.
  uint32_t refCount;                // Changed atomically; 0 while the object is dying.
  uint32_t reserved;
  uintptr_t previousLink;  // The list of live objects. The links are stored complemented.
  uintptr_t nextLink;
};

VELL_ASSERT_OFFSET(RuntimeObject, eventTable, 16);
VELL_ASSERT_OFFSET(RuntimeObject, refCount, 24);
VELL_ASSERT_OFFSET(RuntimeObject, previousLink, 32);
VELL_ASSERT_SIZE(RuntimeObject, 48);

// Raises NilObjectException for a Nil class or when memory runs out.
VELL_API RuntimeObject* RuntimeNewObject(RuntimeClass* parent);

// Adds a reference, unless the object is Nil or dying, and returns the object.
VELL_API RuntimeObject* RuntimeLockObject(RuntimeObject* object);
VELL_API void RuntimeUnlockObject(RuntimeObject* object);

// An assignment: locks the new value, then unlocks the old one.
VELL_API void RuntimeLockUnlockObjects(RuntimeObject* newObject, RuntimeObject* oldObject);

VELL_API RuntimeClass* RuntimeClassOf(RuntimeObject* object);
VELL_API bool RuntimeObjectIsa(RuntimeObject* object, RuntimeClass* classrec);

// The object itself, or IllegalCastException. Nil casts to everything.
VELL_API RuntimeObject* RuntimeCheckCast(RuntimeObject* object, RuntimeClass* classrec);

// The object's methods for exactly this interface, or IllegalCastException.
VELL_API RuntimeCode* RuntimeLookupInterfaceVtable(RuntimeObject* object,
                                                   RuntimeClass* interfaceClass);

// AddHandler and RemoveHandler. `index` counts from 0 in the class's events. Both raise
// RuntimeException: the first for an event that is handled already, the second for a handler that
// was not added. Adding Nil code is reported as a failed check and adds nothing.
VELL_API void RuntimeAddEventHandler(RuntimeObject* target, uint32_t index, RuntimeCode code,
                                     RuntimeObject* delegate);
VELL_API void RuntimeRemoveEventHandler(RuntimeObject* target, uint32_t index, RuntimeCode code,
                                        RuntimeObject* delegate);

// The first reports an unknown class or event as a failed check; the second just says false. A nil
// name is an unknown one.
VELL_API bool RuntimeIsEventHandled(RuntimeObject* target, const char* className,
                                    const char* eventName);
VELL_API bool RuntimeUserIsEventHandled(RuntimeObject* target, const char* className,
                                        const char* eventName);

typedef void (*RuntimeAddHandlerCallback)(RuntimeObject* target, const char* className,
                                          const char* eventName, bool added);

// Asks to be told when a handler is added or removed for an event that this class declares. An
// unknown or nil class name is reported as a failed check, and nothing is kept.
VELL_API void RuntimeSetAddHandlerCallback(const char* className,
                                           RuntimeAddHandlerCallback callback);

// The classic WeakRef: its constructor, its release hook and its Value.
VELL_API void RegisterWeakRef(RuntimeObject* self, RuntimeObject* target);
VELL_API void UnregisterWeakRef(RuntimeObject* self);
VELL_API RuntimeObject* ResolveWeakRef(RuntimeObject* self, uint32_t parameter);

// vell.Core.WeakRef. Creating one for Nil raises NilObjectException.
VELL_API RuntimeObject* WeakRef_Create(RuntimeObject* target);
VELL_API RuntimeObject* WeakRef_Value(RuntimeObject* self);
VELL_API void WeakRef_Destructor(RuntimeObject* self);

// A reference to a method, and to the object to call it on.
typedef struct RuntimeDelegate {
  RuntimeObject header;
  RuntimeCode invoker;    // Takes the delegate, then the arguments.
  RuntimeCode method;     // Takes the target if there is one, then the arguments.
  RuntimeObject* target;  // A weak target turns Nil when it is freed.
  char* signature;
  bool isWeak;
} RuntimeDelegate;

VELL_ASSERT_OFFSET(RuntimeDelegate, invoker, 48);
VELL_ASSERT_OFFSET(RuntimeDelegate, target, 64);
VELL_ASSERT_OFFSET(RuntimeDelegate, isWeak, 80);
VELL_ASSERT_SIZE(RuntimeDelegate, 88);

// Raises NilObjectException when either code pointer is Nil.
VELL_API RuntimeObject* RuntimeCreateDelegate(RuntimeCode invoker, RuntimeCode method,
                                              RuntimeObject* target, const char* signature,
                                              bool isWeak);
VELL_API bool RuntimeDelegateIsA(RuntimeObject* object, const char* signature);
VELL_API RuntimeObject* RuntimeCheckDelegateCast(RuntimeObject* object, const char* signature);

// True for the same method of the same target, and for two Nils.
VELL_API bool RuntimeCompareDelegates(RuntimeObject* left, RuntimeObject* right);

// The census of live objects. Index 0 is the newest; beyond the oldest the answers are 0 or Nil.
VELL_API int64_t RuntimeDebugObjectCount(void);
VELL_API RuntimeArray* RuntimeDebugCopyObjectList(void);
VELL_API int64_t RuntimeDebugObjectID(int32_t index);
VELL_API stringStorage* RuntimeDebugObjectClass(int32_t index);
VELL_API int64_t RuntimeDebugObjectRefs(int32_t index);
VELL_API int64_t RuntimeDebugMemoryUsed(void);

// ObjectCursor: a collection whose subclass supplies the items through its NextObject event. Each
// is fetched once, and only when an index (from 1) or the count calls for it.
VELL_API void objectCursorConstructor(RuntimeObject* self);
VELL_API void objectCursorDestructor(RuntimeObject* self);
VELL_API RuntimeObject* objectCursorNextObject(RuntimeObject* self);
VELL_API RuntimeObject* objectCursorGetItem(RuntimeObject* self, int64_t index);
VELL_API int64_t objectCursorCountGetter(RuntimeObject* self, uint32_t parameter);

VELL_END_DECLS
