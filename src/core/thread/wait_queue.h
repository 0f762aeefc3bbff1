#pragma once

#include <chrono>
#include <list>
#include <optional>

#include "core/thread/baton.h"

namespace vell {

// The threads that wait for one of the language's locks, first in, first out. A thread is in the
// queue only while it is inside one of the two waits.
class WaitQueue {
 public:
  struct Outcome {
    bool wasWoken;     // WakeFirst chose the caller, which must use that or pass it on.
    bool wasCutShort;  // The caller was killed, or no thread at all could run.
  };

  // Blocks the caller and lets the other threads run, for no longer than `timeLimit`.
  Outcome Wait(SchedulerLock& lock, std::optional<std::chrono::milliseconds> timeLimit = {});

  // Blocks the caller in the operating system. If it holds the baton, it keeps it.
  Outcome WaitWithoutYielding(SchedulerLock& lock);

  // Null when nobody waits.
  RuntimeThreadImp* WakeFirst(SchedulerLock& lock);

 private:
  struct Waiter {
    RuntimeThreadImp& thread;
    bool wasWoken = false;
  };

  std::list<Waiter*> mWaiters;
};

// Gives a thread that WakeFirst chose, if any, its chance to run.
void YieldToWoken(SchedulerLock& lock, const RuntimeThreadImp* woken);

}  // namespace vell
