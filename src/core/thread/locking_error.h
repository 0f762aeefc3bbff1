#pragma once

#include <cstdint>

#include "core/exception/raise.h"

namespace vell {

// One of the ways in which a Semaphore, a CriticalSection or a Mutex refuses its caller.
struct LockingError {
  const char* message;
  int64_t number;

  void Raise() const { RaiseExceptionWithMessage(IllegalLockingExceptionClass, message, number); }
};

}  // namespace vell
