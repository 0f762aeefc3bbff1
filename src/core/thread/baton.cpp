/*
 * Lets cooperative threads run one at a time by passing a baton, while preemptive and foreign
 * threads run beside them. One mutex guards this state, and a SchedulerLock holds it for one
 * operation. A yielding thread picks the next one, makes it the baton's holder, wakes it and
 * sleeps on its own condition until the baton comes back. A kill or deadlock met on the way is
 * only noted, and the lock's destructor reports it once the mutex is free.
 */
#include "core/thread/baton.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "base/check.h"
#include "core/exception/raise.h"
#include "core/object/object_model_lock.h"
#include "core/thread/preemption.h"
#include "core/thread/scheduler.h"
#include "core/thread/slot_list.h"
#include "core/thread/stack_check.h"
#include "core/thread/thread_task.h"

namespace vell {
namespace {

// How long a thread that polls rests when no other thread wants the baton.
constexpr std::chrono::milliseconds kPollInterval{1};

struct Scheduler {
  Scheduler() { slots.SetPriority(mainThread, kDefaultThreadPriority); }

  std::mutex mutex;
  ThreadList threads{std::make_shared<RuntimeThreadImp>(ThreadMode::kCooperative)};
  // Bound to the record, not to the list's first place, so it stays right when Add puts newer
  // threads in front. The members are initialized in this order and depend on it.
  RuntimeThreadImp& mainThread = *threads.front();
  RuntimeThreadImp* batonHolder = &mainThread;
  SlotList slots;
  std::unique_ptr<ThreadBackgroundTask> task;  // Exists while there are threads to serve.
};

Scheduler& TheScheduler() {
  // Never deleted, so threads still running during static destruction keep a valid mutex.
  static auto& sScheduler = *new Scheduler;
  return sScheduler;
}

std::atomic<bool> sMainThreadIsBound;
thread_local RuntimeThreadImp* tOwnRecord = nullptr;

void BindCallingThread(RuntimeThreadImp& thread) {
  // Set before the SchedulerLock below, whose constructor looks up the calling thread and would
  // otherwise make a foreign record for it.
  tOwnRecord = &thread;
  const StackBounds stack = CurrentThreadStackBounds();
  WatchStack(stack);
  const SchedulerLock lock;
  thread.stack = stack;
}

size_t CountCooperativeThreads() {
  return static_cast<size_t>(
      std::ranges::count_if(TheScheduler().threads, &RuntimeThreadImp::IsCooperative));
}

// Null when no cooperative thread can run just now.
RuntimeThreadImp* PickNextThread() {
  Scheduler& scheduler = TheScheduler();
  const auto now = SchedulerClock::now();
  RuntimeThreadImp* next = nullptr;
  if (CountCooperativeThreads() > 1) {
    next = scheduler.slots.TakeTurn(now);
  } else if (scheduler.mainThread.IsReady(now)) {
    next = &scheduler.mainThread;
  }
  if (!next) return nullptr;

  if (!next->IsReady(now)) ThreadBackgroundTask::RunSoon();
  // Ends the picked thread's wait, which is what lets its loop in YieldCooperatively stop.
  next->EndAllWaits();
  return next;
}

// With nobody to run next the baton goes to the main thread, which goes on with its own wait.
void HandBatonTo(RuntimeThreadImp* next) {
  Scheduler& scheduler = TheScheduler();
  scheduler.batonHolder = next ? next : &scheduler.mainThread;
  scheduler.batonHolder->changed.notify_one();
}

void ReportDeadlockOnce() {
  static std::atomic<bool> sReported;
  if (sReported.exchange(true)) return;
  VELL_CHECK_FORMAT(false, "false", "%s",
                    "Infinite loop detected in the thread scheduler.  This is likely caused by "
                    "incorrectly locking resources with semaphores or critical sections.");
}

}  // namespace

RuntimeThreadImp& GetCurrentRuntimeThread() {
  if (tOwnRecord) return *tOwnRecord;
  // On the process's first thread the two IDs are equal. The exchange lets it take the main record
  // once, and not when InitMainThreadRecord has already bound that record to its own caller.
  if (gettid() == getpid() && !sMainThreadIsBound.exchange(true)) {
    BindCallingThread(GetMainRuntimeThread());
  } else {
    thread_local const auto tForeignRecord =
        std::make_unique<RuntimeThreadImp>(ThreadMode::kForeign);
    tOwnRecord = tForeignRecord.get();
  }
  return *tOwnRecord;
}

RuntimeThreadImp& GetMainRuntimeThread() { return TheScheduler().mainThread; }

bool InitMainThreadRecord() {
  static bool sInitialized = false;
  if (!VELL_CHECK_AS(!sInitialized, "!sMainThread")) return false;
  sInitialized = true;
  sMainThreadIsBound = true;
  BindCallingThread(GetMainRuntimeThread());
  return true;
}

bool IsOnMainThread() { return &GetCurrentRuntimeThread() == &GetMainRuntimeThread(); }

bool IsOnCooperativeThread() { return GetCurrentRuntimeThread().IsCooperative(); }

// Reads the pointer directly, so that asking does not create a record; a thread without one is not
// preemptive.
bool IsOnPreemptiveThread() { return tOwnRecord && tOwnRecord->mode == ThreadMode::kPreemptive; }

void ThreadYield() { SchedulerLock().Yield(); }

// The caller is looked up before the mutex is taken, by the order of declaration in the class.
// Binding the main record takes a SchedulerLock of its own, which would deadlock on a mutex
// already held.
SchedulerLock::SchedulerLock() : mCaller(GetCurrentRuntimeThread()), mLock(TheScheduler().mutex) {}

SchedulerLock::~SchedulerLock() {
  // The mutex is released before the object model's lock is taken back and before anything is
  // raised. mCaller is not touched here, since EndThread may have dropped the last reference to
  // it.
  mLock.unlock();
  ObjectModelLock::Resume();
  if (mInterruption == Interruption::kKilled) RaiseFrameworkException(ThreadEndExceptionClass);
  if (mInterruption == Interruption::kDeadlock) ReportDeadlockOnce();
}

const ThreadList& SchedulerLock::AllThreads() const { return TheScheduler().threads; }

bool SchedulerLock::Yield() {
  if (!mCaller.IsCooperative()) return WaitOutsideScheduler();
  const bool completed = YieldCooperatively();
  if (AllThreads().size() == 1) TheScheduler().task.reset();
  return completed;
}

bool SchedulerLock::YieldCooperatively() {
  // Whoever killed the caller is waiting for it to end, so it may not settle down again.
  if (mCaller.IsWaiting() && !SurvivesKillCheck()) return false;

  bool wasAway = mCaller.IsWaiting();
  do {
    RuntimeThreadImp* next = PickNextThread();
    if (next == &mCaller) break;
    if (next) {
      wasAway = true;
      HandBatonTo(next);
      WaitForBaton();
    } else if (std::ranges::any_of(AllThreads(), &RuntimeThreadImp::IsActive)) {
      // Nobody is ready, but somebody may become so. The caller keeps the baton and sleeps until
      // the earliest ready time, or until Notify wakes the baton's holder.
      WaitForChange(EarliestReadyTime(AllThreads()));
    } else {
      mCaller.EndAllWaits();
      mInterruption = Interruption::kDeadlock;
      return false;
    }
  } while (mCaller.IsWaiting());
  // A thread that is already winding up is not disturbed by a yield that kept the baton.
  return (!wasAway && mCaller.hasMetKill) || SurvivesKillCheck();
}

bool SchedulerLock::WaitOutsideScheduler() {
  mCaller.isParked = true;
  while (!mCaller.isKillRequested && !mCaller.IsReady(SchedulerClock::now())) {
    WaitForChange(mCaller.ReadyTime());
  }
  mCaller.isParked = false;
  mCaller.EndAllWaits();
  return SurvivesKillCheck();
}

// `isDone` runs with the mutex held and so must not take a SchedulerLock itself.
bool SchedulerLock::YieldUntil(const std::function<bool()>& isDone) {
  const auto wantsBaton = [this](const auto& thread) {
    return thread.get() != &mCaller && thread->IsCooperative() &&
           thread->IsReady(SchedulerClock::now());
  };
  while (!isDone()) {
    if (!mCaller.IsCooperative() || std::ranges::none_of(AllThreads(), wantsBaton)) {
      WaitForChange(SchedulerClock::now() + kPollInterval);
    }
    if (!SurvivesKillCheck() || !Yield()) return false;
  }
  return true;
}

// A kill is tested before `isDone` and wins: the answer is then false even if the condition has
// come true.
bool SchedulerLock::WaitWithoutYielding(const std::function<bool()>& isDone) {
  while (!mCaller.isKillRequested && !isDone()) WaitForChange();
  return SurvivesKillCheck();
}

void SchedulerLock::Notify(RuntimeThreadImp& thread) {
  thread.changed.notify_one();
  if (!thread.IsCooperative()) return;
  // The baton's holder is idle either in the scheduler or in the main loop.
  TheScheduler().batonHolder->changed.notify_one();
  if (TheScheduler().task) ThreadBackgroundTask::RunSoon();
}

void SchedulerLock::SetPriority(RuntimeThreadImp& thread, uint32_t priority) {
  // Without a slot the thread could never run again, not even to end.
  TheScheduler().slots.SetPriority(thread, std::max(priority, 1u));
}

void SchedulerLock::Add(std::shared_ptr<RuntimeThreadImp> thread) {
  Scheduler& scheduler = TheScheduler();
  if (!scheduler.task) scheduler.task = std::make_unique<ThreadBackgroundTask>();
  scheduler.threads.insert(scheduler.threads.begin(), std::move(thread));
}

void SchedulerLock::Remove(RuntimeThreadImp& thread) {
  Scheduler& scheduler = TheScheduler();
  thread.hasEnded = true;
  scheduler.slots.SetPriority(thread, 0);
  // Comes last, because it may destroy the record.
  std::erase_if(scheduler.threads, [&](const auto& listed) { return listed.get() == &thread; });
}

void SchedulerLock::BeginThread(RuntimeThreadImp& thread) {
  tOwnRecord = &thread;
  // The temporary lock ends with this statement; BindCallingThread then takes the mutex itself.
  SchedulerLock().WaitForBaton();
  BindCallingThread(thread);
}

void SchedulerLock::EndThread() {
  Remove(mCaller);
  HandBatonTo(PickNextThread());
  tOwnRecord = nullptr;
}

bool SchedulerLock::LeaveScheduler(ThreadMode mode) {
  // The mode changes before the pick and the count, so both see the caller under its new mode; a
  // refusal puts it back.
  mCaller.mode = mode;
  RuntimeThreadImp* next = PickNextThread();
  if (!next && mode == ThreadMode::kUnsafelyDetached && CountCooperativeThreads() > 1) {
    mCaller.mode = ThreadMode::kCooperative;
    return false;
  }
  ++gPreemptiveThreadCount;
  HandBatonTo(next);
  return true;
}

void SchedulerLock::RejoinScheduler() {
  --gPreemptiveThreadCount;
  mCaller.mode = ThreadMode::kCooperative;
  mCaller.EndAllWaits();
  Notify(mCaller);
  WaitForBaton();
  // The result is not needed: a kill is noted in mInterruption and raised when the lock ends.
  SurvivesKillCheck();
}

void SchedulerLock::WaitForBaton() {
  // Here, because this frame stays alive for as long as the thread is away.
  VELL_CAPTURE_CONTEXT(mCaller.context);
  mCaller.contextWalk = WalkFrom::kInnermost;
  while (TheScheduler().batonHolder != &mCaller) WaitForChange();
}

void SchedulerLock::WaitForChange(std::optional<SchedulerClock::time_point> deadline) {
  // The object model's lock is given up here and taken back only in the destructor. Wakeups can be
  // spurious, so callers test their condition again.
  ObjectModelLock::Suspend();
  if (deadline) {
    mCaller.changed.wait_until(mLock, *deadline);
  } else {
    mCaller.changed.wait(mLock);
  }
}

bool SchedulerLock::SurvivesKillCheck() {
  if (!mCaller.isKillRequested) return true;
  mCaller.EndAllWaits();
  mCaller.hasMetKill = true;
  mInterruption = Interruption::kKilled;
  return false;
}

}  // namespace vell
