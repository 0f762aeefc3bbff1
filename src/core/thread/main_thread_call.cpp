#include "core/thread/main_thread_call.h"

#include <glib.h>

#include <memory>
#include <utility>

#include "core/thread/scheduler.h"
#include "core/thread/wait_queue.h"

namespace vell {
namespace {

using Work = std::function<void()>;

// The poster filled the box under the lock, and GLib's own hand-over is hidden from the race
// checker, so the box too is opened under the lock.
Work Unbox(gpointer box) {
  const std::unique_ptr<Work> posted(static_cast<Work*>(box));
  const SchedulerLock lock;
  return std::move(*posted);
}

gboolean RunPosted(gpointer box) {
  Unbox(box)();
  return G_SOURCE_REMOVE;
}

// Shared by the caller and the main thread, and guarded by the SchedulerLock.
struct Call {
  Work work;  // empty once either side has taken it
  bool isDone = false;
  WaitQueue caller;
};

Work TakeWork(Call& call) {
  const SchedulerLock lock;
  return std::exchange(call.work, nullptr);
}

void Serve(Call& call) {
  if (const Work work = TakeWork(call)) work();

  SchedulerLock lock;
  call.isDone = true;
  call.caller.WakeFirst(lock);
}

}  // namespace

void PostToMainThread(Work work, int priority) {
  const SchedulerLock lock;
  g_idle_add_full(priority, RunPosted, new Work(std::move(work)), nullptr);
}

bool CallOnMainThread(Work work) {
  if (IsOnMainThread()) {
    work();
    return true;
  }
  const auto call = std::make_shared<Call>();
  call->work = std::move(work);
  PostToMainThread([call] { Serve(*call); }, G_PRIORITY_DEFAULT);

  // Outlasts the lock: releasing what the work holds may run the application's code.
  Work withdrawn;
  SchedulerLock lock;
  while (!call->isDone) {
    if (!call->caller.Wait(lock).wasCutShort) continue;
    withdrawn.swap(call->work);
    return false;
  }
  return true;
}

}  // namespace vell
