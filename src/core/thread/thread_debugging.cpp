/*
 * Copies the scheduler's thread records under its lock so that a debugger can read them
 * afterwards, keeps the break-on-exceptions flags, and takes the calling thread out of the
 * scheduler and back. The debugger's count and its lookup each take a new snapshot, so a position
 * from one call may name another thread in the next. The record that detaching returns has to come
 * back on the same thread.
 */
#include "core/thread/thread_debugging.h"

#include <atomic>

#include "core/thread/baton.h"
#include "core/thread/scheduler.h"

namespace vell {
namespace {

std::atomic<bool> sDefaultBreakOnExceptions;
thread_local bool tBreakOnExceptions = false;

// The main thread has none, and a thread that is ending has let go of its own.
std::vector<ObjectHandle> RunningThreadObjects() {
  std::vector<ObjectHandle> objects;
  for (ThreadSnapshot& thread : SnapshotThreads()) {
    if (thread.object) objects.push_back(std::move(thread.object));
  }
  return objects;
}

}  // namespace

std::vector<ThreadSnapshot> SnapshotThreads() {
  std::vector<ThreadSnapshot> snapshots;
  // Declared in the loop's own header, the lock covers the whole walk and is released before the
  // function returns.
  for (const SchedulerLock lock; const auto& thread : lock.AllThreads()) {
    snapshots.push_back({thread.get(), ObjectHandle(thread->object), thread->stack, thread->context,
                         thread->contextWalk, ThreadStateOf(*thread)});
  }
  return snapshots;
}

int64_t DebuggerThreadCount() { return static_cast<int64_t>(RunningThreadObjects().size()); }

RuntimeObject* DebuggerThreadLookup(uint64_t, int64_t index) {
  std::vector<ObjectHandle> threads = RunningThreadObjects();
  // Only the low 32 bits of the index count: 4294967297 selects position 1, and 4294967295 becomes
  // -1, which gives Nil.
  const auto position = static_cast<int32_t>(index);
  if (position < 0 || static_cast<size_t>(position) >= threads.size()) return nullptr;
  // Release hands this handle's reference to the caller, while the other handles drop theirs with
  // the vector.
  return threads[static_cast<size_t>(position)].Release();
}

const RuntimeThreadImp* CurrentThreadId() { return &GetCurrentRuntimeThread(); }

const RuntimeThreadImp* MainThreadId() { return &GetMainRuntimeThread(); }

void SetCurrentThreadHeldByDebugger(bool held) {
  GetCurrentRuntimeThread().isHeldByDebugger = held;
}

void SaveCurrentThreadContext(const MachineContext& context, WalkFrom from) {
  // SnapshotThreads reads both fields under the same lock, so it cannot pair a new context with an
  // old contextWalk.
  const SchedulerLock lock;
  lock.Caller().context = context;
  lock.Caller().contextWalk = from;
}

void SetThreadBreakOnExceptions(bool breaks) { tBreakOnExceptions = breaks; }

bool ThreadBreakOnExceptions() { return tBreakOnExceptions; }

void SetDefaultBreakOnExceptions(bool breaks) { sDefaultBreakOnExceptions = breaks; }

bool DefaultBreakOnExceptions() { return sDefaultBreakOnExceptions; }

RuntimeThreadImp* UnsafeDetachCurrentThread() {
  if (IsOnMainThread()) return nullptr;
  SchedulerLock lock;
  if (!lock.Caller().IsCooperative()) return nullptr;
  // LeaveScheduler may refuse, and the caller then gets null and has nothing to attach again.
  return lock.LeaveScheduler(ThreadMode::kUnsafelyDetached) ? &lock.Caller() : nullptr;
}

void UnsafeAttachCurrentThread(RuntimeThreadImp* record) {
  if (!record) return;
  SchedulerLock lock;
  // Any other record, or a second attach, would leave the count of threads outside the scheduler
  // too low, and the shared locks off while such a thread runs.
  if (record != &lock.Caller() || lock.Caller().mode != ThreadMode::kUnsafelyDetached) return;
  lock.RejoinScheduler();
}

}  // namespace vell
