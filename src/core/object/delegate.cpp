#include "core/object/delegate.h"

#include <cstdlib>
#include <cstring>

#include "base/executable.h"
#include "core/object/class_record.h"
#include "core/object/object.h"
#include "core/object/weak_reference.h"
#include "core/string/number_strings.h"
#include "core/string/string.h"
#include "vell/class.h"
#include "vell/exception.h"

namespace vell {
namespace {

// A C record cannot hold handles, so its release hook gives back what it owns.
void ReleaseDelegate(RuntimeObject* object) {
  RuntimeDelegate& delegate = *AsDelegate(object);
  if (delegate.isWeak) {
    ResetWeakReference(&delegate.target, nullptr);
  } else {
    RuntimeUnlockObject(delegate.target);
  }
  std::free(delegate.signature);
}

RuntimeClass sDelegateClass = {
    .name = "Delegate",
    .instanceSize = sizeof(RuntimeDelegate),
    .flags = kSizedObjectsFlag,
    .releaseHook = ReleaseDelegate,
};

}  // namespace

bool RuntimeObjectIsDelegate(const RuntimeObject* object) {
  return object && object->classPtr == &sDelegateClass;
}

ObjectHandle DelegateTarget(RuntimeObject* delegate) {
  return ResolveWeakReference(AsDelegate(delegate)->target);
}

stringStorage* DelegateTargetGetter(RuntimeObject* delegate, uint32_t) {
  const RuntimeCode method =
      RuntimeObjectIsDelegate(delegate) ? AsDelegate(delegate)->method : nullptr;
  if (!method) return string("Nil", kEncodingASCII).Release();
  const auto address = reinterpret_cast<uint64_t>(method);
  if (const auto symbol = LookupSymbolName(address)) {
    return string(symbol->name, kEncodingUTF8).Release();
  }
  return (string("&h", kEncodingASCII) + HexString32(address)).Release();
}

}  // namespace vell

using namespace vell;

RuntimeObject* RuntimeCreateDelegate(RuntimeCode invoker, RuntimeCode method, RuntimeObject* target,
                                     const char* signature, bool isWeak) {
  RuntimeObject* object =
      invoker && method ? NewLiveObject(&sDelegateClass, sizeof(RuntimeDelegate)) : nullptr;
  if (!object) {
    RaiseNilObjectException();
    return nullptr;
  }
  RuntimeDelegate& delegate = *AsDelegate(object);
  delegate.invoker = invoker;
  delegate.method = method;
  delegate.signature = strdup(signature ? signature : "");
  delegate.isWeak = isWeak;
  if (isWeak) {
    ResetWeakReference(&delegate.target, target);
  } else {
    delegate.target = RetainIfAlive(target).Release();
  }
  return object;
}

bool RuntimeDelegateIsA(RuntimeObject* object, const char* signature) {
  if (!RuntimeObjectIsDelegate(object)) return false;
  const char* own = AsDelegate(object)->signature;
  return own && signature && std::strcmp(own, signature) == 0;
}

RuntimeObject* RuntimeCheckDelegateCast(RuntimeObject* object, const char* signature) {
  if (!object || RuntimeDelegateIsA(object, signature)) return RuntimeLockObject(object);
  RaiseIllegalCastException();
  return nullptr;
}

bool RuntimeCompareDelegates(RuntimeObject* left, RuntimeObject* right) {
  // Another object has no method or target to compare, and may end where a delegate's begin.
  if (!RuntimeObjectIsDelegate(left) || !RuntimeObjectIsDelegate(right)) return left == right;
  ObjectModelLock lock;
  return AsDelegate(left)->method == AsDelegate(right)->method &&
         AsDelegate(left)->target == AsDelegate(right)->target;
}
