/*
 * Creates exceptions and keeps the pending one, in a slot that each thread has for itself. A fresh
 * raise records the stack, tells the gExceptionRaised hook and then fills the slot; raising with
 * the stack kept skips the first step, and RuntimeReraiseException skips the first two. The slot
 * owns a reference, which taking the exception passes to the caller. Raising null does nothing, so
 * a creation that failed can be passed straight on.
 */
#include "core/exception/raise.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "base/check.h"
#include "base/fast_thread_local.h"
#include "core/exception/stack_crawl.h"
#include "core/thread/preemption.h"

// Mirrors the latest change that any thread made to its own slot, and holds no reference.
RuntimeObject* gCurrentException = nullptr;

namespace vell {
namespace {

// Holds one reference.
VELL_FAST_THREAD_LOCAL RuntimeObject* sPendingException = nullptr;

// Serialises raising. No reference is dropped under it: a destructor hook that raises takes the
// object-model mutex and this one in the other order.
std::recursive_mutex sExceptionMutex;

RuntimeObject* ExchangePendingException(RuntimeObject* exception) {
  // Threads share this variable without a lock; the atomic store keeps their writes from being a
  // data race.
  std::atomic_ref(gCurrentException).store(exception, std::memory_order_relaxed);
  return std::exchange(sPendingException, exception);
}

void SetPendingException(RuntimeObject* exception) {
  // The one that is replaced goes first, so that its destructor cannot take the new one.
  ObjectHandle next(exception);
  while (sPendingException) RuntimeUnlockObject(ExchangePendingException(nullptr));
  ExchangePendingException(next.Release());
}

void RecordStack(RuntimeExceptionObject& exception, const MachineContext& context) {
  // The walk is guarded too: libunwind sets itself up on first use, and not safely.
  const PreemptionGuard lock(sExceptionMutex);
  // An exception raised a second time keeps only the newer stack.
  exception.stack.clear();
  CrawlStackFromContext(context, [&](uintptr_t address, uintptr_t) {
    exception.stack.push_back(address);
    return false;
  });
}

RuntimeExceptionObject* ExceptionData(const ObjectHandle& obj) {
  if (!obj || !VELL_CHECK(RuntimeExceptionClass.IsInstance(obj))) return nullptr;
  return RuntimeExceptionClass.GetData(obj);
}

}  // namespace

ObjectHandle MakeFrameworkException(const ClassDeclBase& decl, const TextHandle& reason,
                                    int64_t errorNumber) {
  ObjectHandle exception = decl.NewInstance();
  RuntimeExceptionObject* data = ExceptionData(exception);
  if (!data) return nullptr;
  // Arguments left at their defaults do not overwrite what the new instance already holds.
  if (reason) data->reason = reason;
  if (errorNumber != 0) data->errorNumber = errorNumber;
  return exception;
}

void RaiseFrameworkException(const ClassDeclBase& decl, const TextHandle& reason,
                             int64_t errorNumber) {
  RuntimeRaiseException(MakeFrameworkException(decl, reason, errorNumber).Get());
}

void RaiseExceptionWithMessage(const ClassDeclBase& decl, const string& message,
                               int64_t errorNumber) {
  const ObjectHandle exception = MakeFrameworkException(decl, {}, errorNumber);
  if (!exception) return;
  ExceptionData(exception)->message = message;
  RuntimeRaiseException(exception.Get());
}

void RaiseExceptionWithMessage(const ClassDeclBase& decl, const char* message,
                               int64_t errorNumber) {
  string text(message, kEncodingASCII);
  // A text such as "Café" has bytes above 0x7F in UTF-8, so it fails the ASCII test and is
  // relabelled.
  if (!text.IsASCII()) text.SetEncoding(kEncodingUTF8);
  RaiseExceptionWithMessage(decl, text, errorNumber);
}

void RaiseExceptionKeepingStack(RuntimeObject* exception) {
  if (!exception) return;
  gExceptionRaised(exception);
  SetPendingException(exception);
}

}  // namespace vell

using namespace vell;

void RuntimeRaiseException(RuntimeObject* exception) {
  if (!exception) return;
  if (RuntimeExceptionObject* data = RuntimeExceptionClass.GetData(exception)) {
    MachineContext context = {};
    // Captured here and not in a helper, since the context is good only until the capturing
    // function returns; RecordStack walks it while this frame still exists.
    VELL_CAPTURE_CONTEXT(context);
    RecordStack(*data, context);
  }
  RaiseExceptionKeepingStack(exception);
}

void RuntimeReraiseException(RuntimeObject* exception) {
  if (exception) SetPendingException(exception);
}

void RuntimeUnhandledException(RuntimeObject* exception) {
  if (VELL_CHECK_AS(gUnhandledException.IsFilled(), "0")) gUnhandledException(exception);
}

// The result is borrowed: the slot keeps its reference. RuntimeTakeCurrentException gives the
// reference away, and its caller must release it.
RuntimeObject* RuntimeGetCurrentException() { return sPendingException; }
RuntimeObject* RuntimeTakeCurrentException() { return ExchangePendingException(nullptr); }
RuntimeObject* RuntimeTake_gCurrentException() { return RuntimeTakeCurrentException(); }

void RaiseExceptionClass(RuntimeClass* exclass) {
  VELL_CHECK(exclass);
  // Adopt takes over the new object's reference, and the slot takes another before this handle
  // goes.
  RuntimeRaiseException(ObjectHandle::Adopt(RuntimeNewObject(exclass)).Get());
}

// This is how a failed creation is raised, so its own failure must not be raised in turn.
void RaiseNilObjectException() {
  thread_local bool sIsRaising = false;
  if (sIsRaising) {
    // NewInstance has already reported a class that is missing.
    if (NilObjectExceptionClass.Class()) VELL_FAIL_FORMAT("obj", "%s", "NilObjectException");
    return;
  }
  sIsRaising = true;
  const ObjectHandle exception = NilObjectExceptionClass.NewInstance();
  // Cleared before the raise, which may run the destructor of a replaced exception; a
  // NilObjectException raised there is not a nested failure.
  sIsRaising = false;
  RuntimeRaiseException(exception.Get());
}

void RaiseIllegalCastException() { RaiseFrameworkException(IllegalCastExceptionClass); }
void RaiseOutOfBoundsException() { RaiseFrameworkException(OutOfBoundsExceptionClass); }

void RuntimeRaiseFunctionNotFoundException(const char* function, const char* library) {
  RaiseFrameworkException(FunctionNotFoundExceptionClass,
                          FormatText("Could not load %s from %s.", function, library));
}
