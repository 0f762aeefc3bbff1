#include "core/thread/thread_debugging.h"

#include <atomic>

#include "core/thread/baton.h"
#include "core/thread/scheduler.h"

namespace vell {
namespace {

std::atomic<bool> sDefaultBreakOnExceptions;
thread_local bool tBreakOnExceptions = false;

}  // namespace

std::vector<ThreadSnapshot> SnapshotThreads() {
  std::vector<ThreadSnapshot> snapshots;
  for (const SchedulerLock lock; const auto& thread : lock.AllThreads()) {
    snapshots.push_back({thread.get(), ObjectHandle(thread->object), thread->stack, thread->context,
                         ThreadStateOf(*thread)});
  }
  return snapshots;
}

const RuntimeThreadImp* CurrentThreadId() { return &GetCurrentRuntimeThread(); }

const RuntimeThreadImp* MainThreadId() { return &GetMainRuntimeThread(); }

void SetCurrentThreadHeldByDebugger(bool held) {
  GetCurrentRuntimeThread().isHeldByDebugger = held;
}

void SaveCurrentThreadContext(const MachineContext& context) {
  const SchedulerLock lock;
  lock.Caller().context = context;
}

void SetThreadBreakOnExceptions(bool breaks) { tBreakOnExceptions = breaks; }

bool ThreadBreakOnExceptions() { return tBreakOnExceptions; }

void SetDefaultBreakOnExceptions(bool breaks) { sDefaultBreakOnExceptions = breaks; }

bool DefaultBreakOnExceptions() { return sDefaultBreakOnExceptions; }

RuntimeThreadImp* UnsafeDetachCurrentThread() {
  if (IsOnMainThread()) return nullptr;
  SchedulerLock lock;
  if (!lock.Caller().IsCooperative()) return nullptr;
  return lock.LeaveScheduler(ThreadMode::kUnsafelyDetached) ? &lock.Caller() : nullptr;
}

void UnsafeAttachCurrentThread(RuntimeThreadImp* record) {
  if (record) SchedulerLock().RejoinScheduler();
}

}  // namespace vell
