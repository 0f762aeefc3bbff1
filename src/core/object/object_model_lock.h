#pragma once

#include <cstdint>

#include "base/fast_thread_local.h"
#include "core/thread/preemption.h"

namespace vell {

// Guards creation, destruction, the lists of objects and classes, and weak references. It is
// recursive, and takes its mutex only while preemptive threads exist.
//
// The application's hooks run under it and may wait for a thread that needs it too. So a thread
// lets go of the mutex while it waits, and what the lock guards is in order whenever a hook runs.
class [[nodiscard]] ObjectModelLock {
 public:
  ObjectModelLock() {
    ++tDepth;
    if (PreemptiveThreadsRunning()) [[unlikely]]
      TakeMutex();
  }
  ObjectModelLock(const ObjectModelLock&) = delete;
  ObjectModelLock& operator=(const ObjectModelLock&) = delete;
  ~ObjectModelLock() {
    if (--tDepth == 0) [[likely]]
      Suspend();
  }

  // For the scheduler, before and after the calling thread waits. Resume also takes the mutex for
  // locks that began before there was a preemptive thread.
  static void Suspend() {
    if (tHoldsMutex) [[unlikely]]
      ReleaseMutex();
  }
  static void Resume();

 private:
  static void TakeMutex();
  static void ReleaseMutex();

  VELL_FAST_THREAD_LOCAL static inline uint32_t tDepth = 0;
  VELL_FAST_THREAD_LOCAL static inline bool tHoldsMutex = false;
};

}  // namespace vell
