// The built-in exception classes. None has a message of its own: each raise supplies one or none.
#pragma once

#include <cstdint>
#include <vector>

#include "core/object/class_decl.h"
#include "core/string/string.h"
#include "core/text/text.h"

namespace vell {

// The data of every exception. At most one of message and reason was set; the other follows it.
struct RuntimeExceptionObject {
  int64_t errorNumber = 0;
  string message;
  TextHandle reason;
  std::vector<uintptr_t> stack;  // Code addresses from the last raise, innermost first.
};
static_assert(sizeof(RuntimeExceptionObject) == 48);

struct ErrorExceptionData : RuntimeExceptionObject {
  TextHandle errorDomain;
  TextHandle localizedReason;
  ObjectHandle underlyingError;
};

using ExceptionDecl = ClassDecl<RuntimeExceptionObject>;

extern ExceptionDecl RuntimeExceptionClass;

// The classic API's.
extern ExceptionDecl DatabaseExceptionClass;
extern ExceptionDecl EndExceptionClass;
extern ExceptionDecl FunctionNotFoundExceptionClass;
extern ExceptionDecl IllegalCastExceptionClass;
extern ExceptionDecl IllegalLockingExceptionClass;
extern ExceptionDecl InvalidArgumentExceptionClass;
extern ExceptionDecl InvalidParentExceptionClass;
extern ExceptionDecl IOExceptionClass;
extern ExceptionDecl IteratorExceptionClass;
extern ExceptionDecl KeychainExceptionClass;
extern ExceptionDecl KeyNotFoundExceptionClass;
extern ExceptionDecl NetworkExceptionClass;
extern ExceptionDecl NilObjectExceptionClass;
extern ExceptionDecl OLEExceptionClass;
extern ExceptionDecl OutOfBoundsExceptionClass;
extern ExceptionDecl OutOfMemoryExceptionClass;
extern ExceptionDecl PlatformNotSupportedExceptionClass;
extern ExceptionDecl RegistryAccessErrorExceptionClass;
extern ExceptionDecl ServiceNotAvailableExceptionClass;
extern ExceptionDecl StackOverflowExceptionClass;
extern ExceptionDecl ThreadAlreadyRunningExceptionClass;
extern ExceptionDecl ThreadEndExceptionClass;
extern ExceptionDecl TypeMismatchExceptionClass;
extern ExceptionDecl UnsupportedFormatExceptionClass;
extern ExceptionDecl UnsupportedOperationExceptionClass;
extern ExceptionDecl XAMLExceptionClass;

// The newer API's, whose names begin with "Vell.".
extern ClassDecl<ErrorExceptionData> FrameworkErrorExceptionClass;
extern ClassDecl<ErrorExceptionData> FrameworkIOExceptionClass;
extern ClassDecl<ErrorExceptionData> FrameworkNetExceptionClass;
extern ExceptionDecl FrameworkLogicExceptionClass;
extern ExceptionDecl FrameworkBadDataExceptionClass;
extern ExceptionDecl FrameworkIllegalLockingExceptionClass;
extern ExceptionDecl FrameworkInvalidArgumentExceptionClass;
extern ExceptionDecl FrameworkIteratorExceptionClass;
extern ExceptionDecl FrameworkUnsupportedOperationExceptionClass;
extern ExceptionDecl FrameworkPlatformNotSupportedExceptionClass;

}  // namespace vell
