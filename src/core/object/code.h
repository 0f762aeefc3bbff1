// Code that a record holds without its type: a handler, method, accessor or invoker of compiled
// code. The record's contract gives the type, and the caller names it here, the one place where
// such code changes type:
//
//   CallCode<int64_t(RuntimeObject*, uint32_t)>(property.getter, object, property.parameter);
#pragma once

#include <type_traits>
#include <utility>

#include "vell/types.h"

namespace vell {

template <typename Signature>
Signature* CodeAs(RuntimeCode code) {
  static_assert(std::is_function_v<Signature>);
  return reinterpret_cast<Signature*>(code);
}

// For code that the binary interface passes as a plain address.
template <typename Signature>
Signature* CodeAs(void* code) {
  static_assert(std::is_function_v<Signature>);
  return reinterpret_cast<Signature*>(code);
}

// For a function of the library's that a record of the binary interface holds untyped.
template <typename Function>
RuntimeCode UntypedCode(Function* function) {
  static_assert(std::is_function_v<Function>);
  return reinterpret_cast<RuntimeCode>(function);
}

// The code must not be Nil.
template <typename Signature, typename... Args>
decltype(auto) CallCode(RuntimeCode code, Args&&... args) {
  return CodeAs<Signature>(code)(std::forward<Args>(args)...);
}

}  // namespace vell
