#pragma once

#include "core/object/code.h"
#include "core/object/handle.h"
#include "vell/object.h"

namespace vell {

// False for Nil.
bool RuntimeObjectIsDelegate(const RuntimeObject* object);

inline RuntimeDelegate* AsDelegate(RuntimeObject* delegate) {
  return reinterpret_cast<RuntimeDelegate*>(delegate);
}

// Nil for a shared method, and for a weak target that has died.
ObjectHandle DelegateTarget(RuntimeObject* delegate);

// What a debugger shows of a delegate: the name of its method's function, or "&h" and the low 32
// bits of the method's address for code without a name, or "Nil". A String for the caller.
stringStorage* DelegateTargetGetter(RuntimeObject* delegate, uint32_t unused);

// Calls a delegate the way compiled code does.
template <typename Result, typename... Args>
Result InvokeDelegate(RuntimeObject* delegate, Args... args) {
  return CallCode<Result(RuntimeObject*, Args...)>(AsDelegate(delegate)->invoker, delegate,
                                                   args...);
}

}  // namespace vell
