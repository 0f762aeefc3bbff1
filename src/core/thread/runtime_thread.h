#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/exception/stack_crawl.h"
#include "vell/types.h"

namespace vell {

using SchedulerClock = std::chrono::steady_clock;

inline constexpr uint32_t kDefaultThreadPriority = 5;

enum class ThreadMode {
  kCooperative,
  kPreemptive,
  kUnsafelyDetached,  // Taken out of the scheduler by a plug-in; it stays away from the run time.
  kForeign,           // Started by someone else; the scheduler never hears of it.
};

// The record of one thread. A SchedulerLock guards every field, except that a thread may read its
// own mode without one.
struct RuntimeThreadImp {
  explicit RuntimeThreadImp(ThreadMode initialMode);

  bool IsCooperative() const { return mode == ThreadMode::kCooperative; }
  bool IsWaiting() const { return isSuspended || isBlocked || wakeTime; }

  // When the thread can go on by itself; none when another thread has to let it.
  std::optional<SchedulerClock::time_point> ReadyTime() const;
  bool IsReady(SchedulerClock::time_point now) const;

  // Running outside the scheduler, or able to go on without help.
  bool IsActive() const { return !IsCooperative() || ReadyTime(); }

  // Asleep, but willing to be woken as soon as it has a turn.
  bool MayWakeEarly() const { return wakeTime && wakeEarly && !isSuspended && !isBlocked; }

  void EndAllWaits();

  // Names the thread as a lock's owner. Unlike the record's address it is never used again.
  const uint64_t serial;
  // The only thing that the thread ever waits on.
  std::condition_variable changed;
  ThreadMode mode;
  // The language's Thread, which is kept alive while it runs. Null for the main thread.
  RuntimeObject* object = nullptr;
  uint32_t priority = 0;

  std::optional<SchedulerClock::time_point> wakeTime;  // Set while the thread sleeps.
  bool wakeEarly = false;
  bool isSuspended = false;
  bool isBlocked = false;                               // Waits for a lock.
  std::optional<SchedulerClock::time_point> retryTime;  // When a blocked thread looks again.
  bool isParked = false;  // Outside the scheduler, and waiting at a yield point.
  bool isKillRequested = false;
  bool hasMetKill = false;  // It has been given a ThreadEndException for that request.
  bool hasEnded = false;
  // Stopped in a debugger, which may keep it so for ever: a kill does not wait for it. Set by the
  // thread itself, without the scheduler's lock, which a crash may leave held.
  std::atomic<bool> isHeldByDebugger = false;

  // From these a debugger walks the stack of a thread that is not running.
  StackBounds stack{};
  MachineContext context{};
  WalkFrom contextWalk = WalkFrom::kInnermost;
};

using ThreadList = std::vector<std::shared_ptr<RuntimeThreadImp>>;

// When the first of the cooperative threads, other than `except`, can go on by itself.
std::optional<SchedulerClock::time_point> EarliestReadyTime(
    const ThreadList& threads, const RuntimeThreadImp* except = nullptr);

// A ThreadState of vell/thread.h. Under the SchedulerLock.
int64_t ThreadStateOf(const RuntimeThreadImp& thread);

}  // namespace vell
