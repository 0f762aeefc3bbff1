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

// Calls a delegate the way compiled code does.
template <typename Result, typename... Args>
Result InvokeDelegate(RuntimeObject* delegate, Args... args) {
  return CallCode<Result(RuntimeObject*, Args...)>(AsDelegate(delegate)->invoker, delegate,
                                                   args...);
}

}  // namespace vell
