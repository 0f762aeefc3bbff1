/*
 * Defines the exception classes as a tree of declarations under RuntimeExceptionClass, and the
 * accessors that read and write an exception's data. Message and Reason are two forms of one text:
 * a setter stores its own form and clears the other, and a getter that finds its form empty
 * converts the other. Reason keeps the converted text in the exception, under a mutex, while
 * Message converts afresh on each call. An accessor that gets no data for its object returns zero
 * or null, or does nothing.
 */
#include "core/exception/exception_classes.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "base/check.h"
#include "core/encoding/text_encoding.h"
#include "core/thread/preemption.h"
#include "vell/exception.h"

namespace vell {
namespace {

// Parents are passed as addresses, which are constant expressions even for objects defined further
// down. ObjCExceptionClass relies on this: it comes before RuntimeExceptionClass, so its parent
// may not be constructed yet when it receives the pointer.
constexpr const ClassDeclBase* kRoot = &RuntimeExceptionClass;
constexpr const ClassDeclBase* kError = &FrameworkErrorExceptionClass;
constexpr const ClassDeclBase* kLogic = &FrameworkLogicExceptionClass;

struct ObjCExceptionObject : RuntimeExceptionObject {
  void* handle = nullptr;
};

ClassDecl<ObjCExceptionObject> ObjCExceptionClass("ObjCException", kRoot);

std::atomic<void*> sExceptionHelper;

// Guards the Reason that reading an exception with only a Message stores: threads may read one
// exception at once.
std::mutex sReasonMutex;

// A Failure from ConvertDataToText is dropped, not raised: the reader gets the fixed text in its
// place.
TextHandle ReasonFromMessage(const string& message) {
  auto decoded = UTF8Encoding().ConvertDataToText(message.ToUTF8().View(), Lossy::kYes);
  return decoded.HasValue() ? decoded.Value() : TextHandle("Reason could not be determined.");
}

}  // namespace

// The one declaration without a parent. The accessors below reach the common data of any exception
// through it, whatever the subclass.
ExceptionDecl RuntimeExceptionClass("RuntimeException");

ExceptionDecl DatabaseExceptionClass("DatabaseException", kRoot);
ExceptionDecl EndExceptionClass("EndException", kRoot);
ExceptionDecl FunctionNotFoundExceptionClass("FunctionNotFoundException", kRoot);
ExceptionDecl IllegalCastExceptionClass("IllegalCastException", kRoot);
ExceptionDecl IllegalLockingExceptionClass("IllegalLockingException", kRoot);
ExceptionDecl InvalidArgumentExceptionClass("InvalidArgumentException", kRoot);
ExceptionDecl InvalidParentExceptionClass("InvalidParentException", kRoot);
// Unrelated to Vell.IO.IOException except through the root: an instance of one is not an instance
// of the other. The same holds for the other names that both APIs use.
ExceptionDecl IOExceptionClass("IOException", kRoot);
ExceptionDecl IteratorExceptionClass("IteratorException", kRoot);
ExceptionDecl KeychainExceptionClass("KeychainException", kRoot);
ExceptionDecl KeyNotFoundExceptionClass("KeyNotFoundException", kRoot);
ExceptionDecl NetworkExceptionClass("NetworkException", kRoot);
ExceptionDecl NilObjectExceptionClass("NilObjectException", kRoot);
ExceptionDecl OLEExceptionClass("OLEException", kRoot);
ExceptionDecl OutOfBoundsExceptionClass("OutOfBoundsException", kRoot);
ExceptionDecl OutOfMemoryExceptionClass("OutOfMemoryException", kRoot);
ExceptionDecl PlatformNotSupportedExceptionClass("PlatformNotSupportedException", kRoot);
ExceptionDecl RegistryAccessErrorExceptionClass("RegistryAccessErrorException", kRoot);
ExceptionDecl ServiceNotAvailableExceptionClass("ServiceNotAvailableException", kRoot);
ExceptionDecl StackOverflowExceptionClass("StackOverflowException", kRoot);
ExceptionDecl ThreadAlreadyRunningExceptionClass("ThreadAlreadyRunningException", kRoot);
ExceptionDecl ThreadEndExceptionClass("ThreadEndException", kRoot);
ExceptionDecl TypeMismatchExceptionClass("TypeMismatchException", kRoot);
ExceptionDecl UnsupportedFormatExceptionClass("UnsupportedFormatException", kRoot);
ExceptionDecl UnsupportedOperationExceptionClass("UnsupportedOperationException", kRoot);
ExceptionDecl XAMLExceptionClass("XAMLException", kRoot);

ClassDecl<ErrorExceptionData> FrameworkErrorExceptionClass("vell.Core.ErrorException", kRoot);
// Declares the same data type as its parent, because the ErrorException accessors read the data of
// subclasses through FrameworkErrorExceptionClass.
ClassDecl<ErrorExceptionData> FrameworkIOExceptionClass("Vell.IO.IOException", kError);
ClassDecl<ErrorExceptionData> FrameworkNetExceptionClass("Vell.Net.NetException", kError);
ExceptionDecl FrameworkLogicExceptionClass("Vell.Core.LogicException", kRoot);
ExceptionDecl FrameworkBadDataExceptionClass("Vell.Core.BadDataException", kLogic);
ExceptionDecl FrameworkIllegalLockingExceptionClass("Vell.Threading.IllegalLockingException",
                                                    kLogic);
ExceptionDecl FrameworkInvalidArgumentExceptionClass("Vell.Core.InvalidArgumentException", kLogic);
ExceptionDecl FrameworkIteratorExceptionClass("Vell.Core.IteratorException", kLogic);
ExceptionDecl FrameworkUnsupportedOperationExceptionClass("Vell.Core.UnsupportedOperationException",
                                                          kLogic);
// Sits beside LogicException, not under it, so a test for LogicException does not match it.
ExceptionDecl FrameworkPlatformNotSupportedExceptionClass("Vell.Core.PlatformNotSupportedException",
                                                          kRoot);

}  // namespace vell

using namespace vell;

int64_t RuntimeExceptionErrorNumberGetter(RuntimeObject* self) {
  const auto* exception = RuntimeExceptionClass.GetData(self);
  return exception ? exception->errorNumber : 0;
}

void RuntimeExceptionErrorNumberSetter(RuntimeObject* self, int64_t errorNumber) {
  if (auto* exception = RuntimeExceptionClass.GetData(self)) exception->errorNumber = errorNumber;
}

stringStorage* RuntimeExceptionMessageGetter(RuntimeObject* self) {
  const auto* exception = RuntimeExceptionClass.GetData(self);
  if (!exception) return nullptr;
  // Covers exceptions raised with a Reason only: after a raise with the Reason "Closed", the
  // message field is empty and Message still gives "Closed".
  if (exception->message.IsEmpty()) return RuntimeStringFromText(exception->reason.Get());
  return exception->message.Retain();
}

void RuntimeExceptionMessageSetter(RuntimeObject* self, stringStorage* message) {
  auto* exception = RuntimeExceptionClass.GetData(self);
  if (!exception) return;
  exception->message = string(message);
  // A Reason kept from the earlier Message would otherwise go on being returned, since the Reason
  // getter prefers a stored one.
  exception->reason = {};
}

RuntimeText* RuntimeExceptionReasonGetter(RuntimeObject* self) {
  auto* exception = RuntimeExceptionClass.GetData(self);
  if (!exception) return nullptr;
  string message;
  {
    const PreemptionGuard lock(sReasonMutex);
    // With neither form set the result is null, not an empty text, and nothing is stored.
    if (exception->reason || exception->message.IsEmpty()) return exception->reason.Retain();
    message = exception->message;
  }
  // Made outside the lock, which a conversion's failure would otherwise hold while it raises.
  TextHandle reason = ReasonFromMessage(message);
  // Another thread may have stored its own conversion in the meantime. The first one stays, so
  // that concurrent readers get the same text. The spare is released after the mutex, because
  // `reason` is declared before `lock` and so destroyed after it.
  const PreemptionGuard lock(sReasonMutex);
  if (!exception->reason) std::swap(exception->reason, reason);
  return exception->reason.Retain();
}

void RuntimeExceptionReasonSetter(RuntimeObject* self, RuntimeText* reason) {
  auto* exception = RuntimeExceptionClass.GetData(self);
  if (!exception) return;
  // The message getter prefers a message that is not empty, so an old one would hide the new
  // Reason.
  exception->message = {};
  exception->reason = TextHandle(reason);
}

RuntimeText* ErrorException_ErrorDomain(RuntimeObject* self) {
  const auto* error = FrameworkErrorExceptionClass.GetData(self);
  // Retain gives the caller a reference of its own, which outlives the exception if need be.
  return error ? error->errorDomain.Retain() : nullptr;
}

RuntimeText* ErrorException_LocalizedReason(RuntimeObject* self) {
  const auto* error = FrameworkErrorExceptionClass.GetData(self);
  return error ? error->localizedReason.Retain() : nullptr;
}

RuntimeObject* ErrorException_UnderlyingError(RuntimeObject* self) {
  const auto* error = FrameworkErrorExceptionClass.GetData(self);
  return error ? error->underlyingError.Retain() : nullptr;
}

void* ErrorException_Handle(RuntimeObject*) { return nullptr; }

void RuntimeSetExceptionHelper(void* helper) { sExceptionHelper = helper; }

void RaiseObjCException(void*) { VELL_FAIL("0"); }
void* ObjCExceptionHandleGetter(RuntimeObject*) { return nullptr; }
void ObjCExceptionFinalizer(RuntimeObject*) {}
