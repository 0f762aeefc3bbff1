// Language exceptions. Raising unwinds nothing: it makes the exception the calling thread's pending
// one and returns, and the application looks for it after each call.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// The exception that any thread stored last, or Nil once it is taken. It holds no reference.
extern VELL_API RuntimeObject* gCurrentException;

// Records the stack in the exception and makes it pending, in place of any other.
VELL_API void RuntimeRaiseException(RuntimeObject* exception);

// Makes the exception pending again, with the stack that it has.
VELL_API void RuntimeReraiseException(RuntimeObject* exception);

// Hands over an exception that no handler of the application took.
VELL_API void RuntimeUnhandledException(RuntimeObject* exception);

// The calling thread's pending exception. Unlike other results, it is only borrowed.
VELL_API RuntimeObject* RuntimeGetCurrentException(void);

// Both return the calling thread's pending exception and leave none pending.
VELL_API RuntimeObject* RuntimeTakeCurrentException(void);
VELL_API RuntimeObject* RuntimeTake_gCurrentException(void);

// Each raises a new exception.
VELL_API void RaiseExceptionClass(RuntimeClass* exclass);
VELL_API void RaiseNilObjectException(void);
VELL_API void RaiseIllegalCastException(void);
VELL_API void RaiseOutOfBoundsException(void);
VELL_API void RuntimeRaiseFunctionNotFoundException(const char* function, const char* library);

// Message and Reason are two views of one text: setting either replaces both.
VELL_API int64_t RuntimeExceptionErrorNumberGetter(RuntimeObject* self);
VELL_API void RuntimeExceptionErrorNumberSetter(RuntimeObject* self, int64_t errorNumber);
VELL_API stringStorage* RuntimeExceptionMessageGetter(RuntimeObject* self);
VELL_API void RuntimeExceptionMessageSetter(RuntimeObject* self, stringStorage* message);
VELL_API RuntimeText* RuntimeExceptionReasonGetter(RuntimeObject* self);
VELL_API void RuntimeExceptionReasonSetter(RuntimeObject* self, RuntimeText* reason);

// The stack of the last raise, innermost first, as a new array. Only functions of the executable
// have names. Stack gives those names as Strings; the other two give an object for every frame, a
// StackFrame or a Vell.Core.StackFrame.
VELL_API RuntimeArray* RuntimeExceptionStack(RuntimeObject* self);
VELL_API RuntimeArray* RuntimeException_StackFrames(RuntimeObject* self);
VELL_API RuntimeArray* VellCoreRuntimeException_CallStack(RuntimeObject* self);
VELL_API uint64_t StackFrame_Address(RuntimeObject* self);
VELL_API stringStorage* StackFrame_Name(RuntimeObject* self);
VELL_API uint64_t VellCoreStackFrame_Address(RuntimeObject* self);
VELL_API RuntimeText* VellCoreStackFrame_Name(RuntimeObject* self);

// The newer API's ErrorException. It has no native handle on this platform.
VELL_API RuntimeText* ErrorException_ErrorDomain(RuntimeObject* self);
VELL_API RuntimeText* ErrorException_LocalizedReason(RuntimeObject* self);
VELL_API RuntimeObject* ErrorException_UnderlyingError(RuntimeObject* self);
VELL_API void* ErrorException_Handle(RuntimeObject* self);

// Keeps the pointer; the library itself never calls it.
VELL_API void RuntimeSetExceptionHelper(void* helper);

// ObjCException never occurs on this platform: raising one is a failed check.
VELL_API void RaiseObjCException(void* nativeException);
VELL_API void* ObjCExceptionHandleGetter(RuntimeObject* self);
VELL_API void ObjCExceptionFinalizer(RuntimeObject* self);

VELL_END_DECLS
