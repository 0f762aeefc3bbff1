#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "core/thread/runtime_thread.h"

namespace vell {

// The calling thread's record. A thread that the run time did not start is given a foreign one.
RuntimeThreadImp& GetCurrentRuntimeThread();

RuntimeThreadImp& GetMainRuntimeThread();

// Holds the one mutex that guards the scheduler, the thread records and the language's locks, and
// is the only way to the scheduler's operations. Every wait lets go of the mutex while it lasts,
// and of the object model's until this lock ends.
//
// No code of the application may run under this lock: nothing is raised, reported or released. A
// wait that is cut short is therefore reported when the lock ends, by a ThreadEndException for a
// thread that was killed and by a failed check for a deadlock.
class SchedulerLock {
 public:
  SchedulerLock();
  SchedulerLock(const SchedulerLock&) = delete;
  SchedulerLock& operator=(const SchedulerLock&) = delete;
  ~SchedulerLock();

  RuntimeThreadImp& Caller() const { return mCaller; }

  // The threads that have not ended, newest first.
  const ThreadList& AllThreads() const;

  // Gives the other threads their turns, and returns when the caller has a turn again and is no
  // longer asleep, suspended or blocked. False when that wait was cut short.
  bool Yield();

  // Yields until `isDone`, which is asked again and again, agrees. False when cut short.
  bool YieldUntil(const std::function<bool()>& isDone);

  // Waits until `isDone` agrees, and keeps the baton meanwhile. Whoever changes its answer must
  // Notify the caller. False when cut short.
  bool WaitWithoutYielding(const std::function<bool()>& isDone);

  // To be called after a change to what `thread` waits for.
  void Notify(RuntimeThreadImp& thread);

  void SetPriority(RuntimeThreadImp& thread, uint32_t priority);

  // The life of a thread. Add comes before it is started, then SetPriority, or Remove if it could
  // not be. The thread itself calls BeginThread, which returns with the baton, and EndThread, which
  // hands it on.
  void Add(std::shared_ptr<RuntimeThreadImp> thread);
  void Remove(RuntimeThreadImp& thread);
  static void BeginThread(RuntimeThreadImp& thread);
  void EndThread();

  // The caller hands the baton on and runs in parallel. False when a plug-in's request is turned
  // down because no other thread could use the baton.
  bool LeaveScheduler(ThreadMode mode);
  // Returns when the caller holds the baton again.
  void RejoinScheduler();

 private:
  enum class Interruption { kNone, kKilled, kDeadlock };

  bool YieldCooperatively();
  bool WaitOutsideScheduler();
  void WaitForBaton();
  void WaitForChange(std::optional<SchedulerClock::time_point> deadline = {});
  bool SurvivesKillCheck();

  RuntimeThreadImp& mCaller;
  std::unique_lock<std::mutex> mLock;
  Interruption mInterruption = Interruption::kNone;
};

}  // namespace vell
