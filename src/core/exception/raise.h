// Every way in which the library raises. Each leaves the exception pending and returns; the caller
// then returns its neutral result.
#pragma once

#include <cstdint>
#include <new>
#include <string_view>

#include "base/hook.h"
#include "core/exception/exception_classes.h"
#include "core/object/handle.h"
#include "vell/exception.h"

namespace vell {

// A new exception with this Reason that is not raised yet, as for an ErrorOr.
ObjectHandle MakeFrameworkException(const ClassDeclBase& decl, const TextHandle& reason = {},
                                    int64_t errorNumber = 0);

// Raises a new exception with this Reason, or with none.
[[gnu::cold]] void RaiseFrameworkException(const ClassDeclBase& decl, const TextHandle& reason = {},
                                           int64_t errorNumber = 0);

// Raises a new exception with this classic Message. A plain text is labelled ASCII if it is, and
// UTF-8 otherwise.
[[gnu::cold]] void RaiseExceptionWithMessage(const ClassDeclBase& decl, const string& message,
                                             int64_t errorNumber = 0);
[[gnu::cold]] void RaiseExceptionWithMessage(const ClassDeclBase& decl, const char* message,
                                             int64_t errorNumber = 0);

// Raises an exception again that was taken earlier, such as one that ended a modal loop, without
// recording a new stack. A debugger hears of it as of any raise; RuntimeReraiseException, which
// only makes it pending, gives back one that was merely set aside.
void RaiseExceptionKeepingStack(RuntimeObject* exception);

inline bool IsExceptionPending() { return RuntimeGetCurrentException() != nullptr; }

inline ObjectHandle TakePendingException() {
  return ObjectHandle::Adopt(RuntimeTakeCurrentException());
}

// For code that has no caller to leave an exception to, such as the shut-down: what is pending goes
// to the application's unhandled-exception handling, so that the next handler does not start with
// it.
inline void HandOverPendingException() {
  if (const ObjectHandle exception = TakePendingException()) {
    RuntimeUnhandledException(exception.Get());
  }
}

// Runs application code and gives what it raised, or Nil. An exception that was pending before is
// none of the code's doing: it is pending again afterwards.
template <typename Function>
ObjectHandle CallCatchingException(Function&& function) {
  const ObjectHandle earlier = TakePendingException();
  function();
  ObjectHandle raised = TakePendingException();
  if (earlier) RuntimeReraiseException(earlier.Get());
  return raised;
}

// The result of work whose lists grow with the application's data. When memory runs out it is the
// neutral result, with an OutOfMemoryException pending.
template <typename Work>
auto RaisingIfOutOfMemory(Work work) -> decltype(work()) try {
  return work();
} catch (const std::bad_alloc&) {
  RaiseFrameworkException(OutOfMemoryExceptionClass);
  return {};
}

// The `imp` of an instance's data. Null, with a NilObjectException pending, for Nil and for an
// object whose constructor has not succeeded.
template <typename Data>
auto* ImpOrRaise(const ClassDecl<Data>& decl, RuntimeObject* object) {
  Data* data = decl.RecordOrRaise(object);
  auto* imp = data && data->imp ? &*data->imp : nullptr;
  if (data && !imp) RaiseNilObjectException();
  return imp;
}

// Offers an exception that nobody took to the application, and ends the application if that does
// not handle it either: host/app/unhandled_exception.h.
VELL_HOOK(gUnhandledException, void(RuntimeObject* exception));

// Sees every exception that is raised afresh, once its stack is recorded and before anything
// handles it: the debugger may stop there.
VELL_HOOK(gExceptionRaised, void(RuntimeObject* exception));

}  // namespace vell
