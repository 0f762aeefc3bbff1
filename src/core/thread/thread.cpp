// The language's Thread.

#include "vell/thread.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "core/exception/raise.h"
#include "core/object/event.h"
#include "core/string/string.h"
#include "core/thread/baton.h"
#include "core/thread/platform_thread.h"
#include "core/thread/scheduler.h"
#include "core/thread/thread_debugging.h"

namespace vell {
namespace {

// Longer than any process lives, yet short enough for the clock's arithmetic.
constexpr std::chrono::milliseconds kLongestSleep = std::chrono::years(100);

// A SchedulerLock guards every field.
struct ThreadObject {
  std::shared_ptr<RuntimeThreadImp> record;  // Null while the thread is not running.
  int32_t stackSize = 0;
  uint32_t priority = 0;
  int32_t type = kVellCooperative;
  string debugIdentifier;

  int32_t StackSize() const { return stackSize < 1 ? kDefaultStackSize : stackSize; }
};

ClassDecl<ThreadObject> ThreadClass("Thread");
const Event<void()> kRun(ThreadClass, "Run");

// Calls `function` with the lock and the Thread's data. Anything but a Thread is reported.
template <typename Function>
auto WithThread(RuntimeObject* obj, Function function) {
  using Result = std::invoke_result_t<Function, SchedulerLock&, ThreadObject&>;
  ThreadObject* thread = ThreadClass.GetData(obj);
  if (!thread) return Result();
  SchedulerLock lock;
  return function(lock, *thread);
}

// The same with the thread's record, if it is running.
template <typename Function>
void WithRunningThread(RuntimeObject* obj, Function function) {
  WithThread(obj, [&](SchedulerLock& lock, ThreadObject& thread) {
    // A copy, since the thread may end while `function` waits.
    if (const auto record = thread.record) function(lock, *record);
  });
}

void RunHandler(RuntimeObject* self) {
  if (!kRun.IsHandled(self)) return;
  if (Thread_GetType(self) == kVellPreemptive) ThreadDetach(self);
  kRun.Fire(self);
  // A kill that the return to the scheduler meets raises a ThreadEndException, which must not take
  // the place of what Run raised: the thread is ending anyway.
  const ObjectHandle raised = TakePendingException();
  ThreadReattach(self);
  const ObjectHandle metKill = TakePendingException();
  if (RuntimeObject* exception = raised ? raised.Get() : metKill.Get()) {
    RuntimeUnhandledException(exception);
  }
}

// Parts a Thread from its record, and gives up the reference that kept it alive while it ran.
void ReleaseThreadObject(RuntimeObject* self) {
  WithThread(self, [](SchedulerLock&, ThreadObject& thread) {
    std::exchange(thread.record, nullptr)->object = nullptr;
  });
  RuntimeUnlockObject(self);
}

void ThreadStart(RuntimeThreadImp& record, RuntimeObject* self) {
  SchedulerLock::BeginThread(record);
  SetThreadBreakOnExceptions(DefaultBreakOnExceptions());
  RunHandler(self);
  // What the UnhandledException event raised has nobody left to go to. Nor may it be pending as
  // the Thread, and what it holds, are destroyed. It has to be released while this thread holds
  // the baton, as has whatever a destructor raises.
  TakePendingException();
  ReleaseThreadObject(self);
  TakePendingException();
  SchedulerLock().EndThread();
}

// Null when the Thread is running already.
std::shared_ptr<RuntimeThreadImp> AddRecord(RuntimeObject* self, ThreadObject& thread) {
  SchedulerLock lock;
  if (thread.record) return nullptr;
  thread.record = std::make_shared<RuntimeThreadImp>(ThreadMode::kCooperative);
  thread.record->object = RuntimeLockObject(self);
  lock.Add(thread.record);
  return thread.record;
}

void SleepThread(SchedulerLock& lock, RuntimeThreadImp& thread, int64_t milliseconds,
                 bool wakeEarly) {
  const bool isCaller = &thread == &lock.Caller();
  if (!isCaller && (IsOnPreemptiveThread() || thread.isKillRequested)) return;
  const auto duration = std::clamp(std::chrono::milliseconds(milliseconds), {}, kLongestSleep);
  thread.wakeTime = SchedulerClock::now() + duration;
  thread.wakeEarly = wakeEarly;
  lock.Notify(thread);
  if (isCaller) lock.Yield();
}

}  // namespace

int64_t ThreadStateOf(const RuntimeThreadImp& thread) {
  if (thread.isBlocked) return kVellThreadWaiting;
  if (thread.isSuspended) {
    return thread.IsCooperative() || thread.isParked ? kVellThreadSuspended : kVellThreadRunning;
  }
  return thread.wakeTime ? kVellThreadSleeping : kVellThreadRunning;
}

void KillAllThreads() {
  std::vector<ObjectHandle> threads;
  for (const SchedulerLock lock; const auto& record : lock.AllThreads()) {
    if (record->object) threads.emplace_back(record->object);
  }
  for (const ObjectHandle& thread : threads) ThreadKill(thread.Get());
}

}  // namespace vell

using namespace vell;

void ThreadInitializer(RuntimeObject* self) { ThreadSetPriority(self, 0, kDefaultThreadPriority); }

void threadRun(RuntimeObject* self) {
  ThreadObject* thread = ThreadClass.GetData(self);
  if (!thread) return;
  const auto record = AddRecord(self, *thread);
  if (!record) {
    RaiseExceptionWithMessage(ThreadAlreadyRunningExceptionClass,
                              "You cannot call Run on a thread that is already running.");
    return;
  }
  const auto stackSize = static_cast<uint64_t>(ThreadGetStackSize(self, 0));
  if (!CreatePlatformThread(stackSize, [record, self] { ThreadStart(*record, self); })) {
    SchedulerLock().Remove(*record);
    ReleaseThreadObject(self);
    return;
  }
  // Only now does it get slots: the baton must never go to a thread that does not exist.
  SchedulerLock lock;
  if (record->hasEnded) return;
  lock.SetPriority(*record, thread->priority);
  lock.Notify(*record);
  lock.Yield();
}

void ThreadKill(RuntimeObject* self) {
  const ObjectHandle keepAlive(self);
  bool isCaller = false;
  WithRunningThread(self, [&](SchedulerLock& lock, RuntimeThreadImp& thread) {
    thread.EndAllWaits();
    isCaller = &thread == &lock.Caller();
    if (isCaller) return;
    thread.isKillRequested = true;
    lock.Notify(thread);
    lock.YieldUntil([&] { return thread.hasEnded || thread.isHeldByDebugger; });
  });
  if (isCaller) RaiseFrameworkException(ThreadEndExceptionClass);
}

void ThreadSuspend(RuntimeObject* self) {
  WithRunningThread(self, [](SchedulerLock& lock, RuntimeThreadImp& thread) {
    // Its killer is waiting for it to end.
    if (&thread != &lock.Caller() && thread.isKillRequested) return;
    thread.isSuspended = true;
    if (&thread == &lock.Caller()) lock.Yield();
  });
}

void ThreadResume(RuntimeObject* self) {
  WithRunningThread(self, [](SchedulerLock& lock, RuntimeThreadImp& thread) {
    thread.isSuspended = false;
    thread.wakeTime.reset();
    lock.Notify(thread);
  });
}

void ThreadSleep(RuntimeObject* self, int64_t milliseconds, bool wakeEarly) {
  WithRunningThread(self, [&](SchedulerLock& lock, RuntimeThreadImp& thread) {
    SleepThread(lock, thread, milliseconds, wakeEarly);
  });
}

int32_t ThreadGetPriority(RuntimeObject* self) {
  return WithThread(self, [](SchedulerLock&, ThreadObject& thread) {
    return static_cast<int32_t>(thread.priority);
  });
}

void ThreadSetPriority(RuntimeObject* self, uint32_t, int64_t priority) {
  WithThread(self, [&](SchedulerLock& lock, ThreadObject& thread) {
    if (priority < 1) return;
    thread.priority = static_cast<uint32_t>(priority);
    if (thread.record) lock.SetPriority(*thread.record, thread.priority);
  });
}

int64_t ThreadGetStackSize(RuntimeObject* self, uint32_t) {
  return WithThread(self, [](SchedulerLock&, ThreadObject& thread) { return thread.StackSize(); });
}

void ThreadSetStackSize(RuntimeObject* self, uint32_t, int64_t size) {
  const bool isRunning = WithThread(self, [&](SchedulerLock&, ThreadObject& thread) {
    if (thread.record) return true;
    thread.stackSize = size < 1 ? kDefaultStackSize : static_cast<int32_t>(size);
    return false;
  });
  if (isRunning) RaiseFrameworkException(ThreadAlreadyRunningExceptionClass);
}

stringStorage* ThreadGetDebugIdentifier(RuntimeObject* self) {
  return WithThread(
      self, [](SchedulerLock&, ThreadObject& thread) { return thread.debugIdentifier.Retain(); });
}

void ThreadSetDebugIdentifier(RuntimeObject* self, stringStorage* identifier) {
  // Swapped, so that the old String is released outside the lock.
  string other(identifier);
  WithThread(self, [&](SchedulerLock&, ThreadObject& thread) {
    std::swap(thread.debugIdentifier, other);
  });
}

int64_t ThreadGetState(RuntimeObject* self) {
  return WithThread(self, [](SchedulerLock&, ThreadObject& thread) -> int64_t {
    return thread.record ? ThreadStateOf(*thread.record) : int64_t{kVellThreadNotRunning};
  });
}

int64_t ThreadGetID(RuntimeObject* self, uint32_t) {
  return WithThread(self, [](SchedulerLock&, ThreadObject& thread) {
    return reinterpret_cast<int64_t>(thread.record.get());
  });
}

int32_t Thread_GetType(RuntimeObject* self) {
  return WithThread(self, [](SchedulerLock&, ThreadObject& thread) { return thread.type; });
}

void Thread_SetType(RuntimeObject* self, int32_t type) {
  const bool isRunning = WithThread(self, [&](SchedulerLock&, ThreadObject& thread) {
    thread.type = type;
    return thread.record != nullptr;
  });
  if (isRunning && type == kVellPreemptive) ThreadDetach(self);
  if (isRunning && type == kVellCooperative) ThreadReattach(self);
}

void ThreadDetach(RuntimeObject* self) {
  WithRunningThread(self, [](SchedulerLock& lock, RuntimeThreadImp& thread) {
    if (&thread == &lock.Caller() && thread.IsCooperative()) {
      lock.LeaveScheduler(ThreadMode::kPreemptive);
    }
  });
}

void ThreadReattach(RuntimeObject* self) {
  WithRunningThread(self, [](SchedulerLock& lock, RuntimeThreadImp& thread) {
    if (&thread == &lock.Caller() && !thread.IsCooperative()) lock.RejoinScheduler();
  });
}

RuntimeObject* QUIMGetCurrentThread() {
  const SchedulerLock lock;
  return RuntimeLockObject(lock.Caller().object);
}

void YieldToNextThread() { ThreadYield(); }

void ThreadSleepCurrent(int64_t milliseconds) {
  if (IsOnPreemptiveThread()) return;
  SchedulerLock lock;
  SleepThread(lock, lock.Caller(), milliseconds, false);
}

bool IsVellThread() {
  return GetCurrentRuntimeThread().mode != ThreadMode::kForeign && !IsOnMainThread();
}

bool IsVellMainThread() { return IsOnMainThread(); }
