#pragma once

#include <atomic>
#include <cstdint>

#include "core/object/class_decl.h"
#include "core/thread/wait_queue.h"
#include "vell/thread.h"

namespace vell {

// Which thread holds a recursive lock and how often, and who waits for it. Guarded by the
// SchedulerLock.
class RecursiveLock {
 public:
  bool IsFree() const { return mCount == 0; }
  bool IsHeldBy(const RuntimeThreadImp& thread) const {
    return !IsFree() && mOwner == thread.serial;
  }

  // False when another thread holds the lock.
  bool TryEnter(const RuntimeThreadImp& thread);

  // For the holder only. True when the lock is free afterwards.
  bool Leave() { return --mCount == 0; }

  WaitQueue& Waiters() { return mWaiters; }

 private:
  uint64_t mOwner = 0;
  int64_t mCount = 0;
  WaitQueue mWaiters;
};

// Each type of CriticalSection is a lock of its own.
struct CriticalSectionObject {
  std::atomic<int32_t> type = kVellCooperative;
  RecursiveLock cooperative;
  RecursiveLock preemptive;
};

extern ClassDecl<CriticalSectionObject> CriticalSectionClass;

}  // namespace vell
