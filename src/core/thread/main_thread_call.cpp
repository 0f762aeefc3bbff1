#include "core/thread/main_thread_call.h"

#include <glib.h>

#include <memory>
#include <utility>

#include "core/thread/scheduler.h"
#include "core/thread/wait_queue.h"

namespace vell {
namespace {

// Shared by the caller and the main thread, and guarded by the SchedulerLock.
struct Call {
  std::function<void()> work;  // empty once either side has taken it
  bool isDone = false;
  WaitQueue caller;
};

// The caller filled the box under the lock, and GLib's own hand-over is hidden from the race
// checker, so the box too is opened under the lock.
std::function<void()> TakeWork(gpointer box, std::shared_ptr<Call>& call) {
  const std::unique_ptr<std::shared_ptr<Call>> share(static_cast<std::shared_ptr<Call>*>(box));
  const SchedulerLock lock;
  call = std::move(*share);
  return std::exchange(call->work, nullptr);
}

gboolean ServeCall(gpointer data) {
  std::shared_ptr<Call> call;
  if (const std::function<void()> work = TakeWork(data, call)) work();

  SchedulerLock lock;
  call->isDone = true;
  call->caller.WakeFirst(lock);
  return G_SOURCE_REMOVE;
}

}  // namespace

bool CallOnMainThread(std::function<void()> work) {
  if (IsOnMainThread()) {
    work();
    return true;
  }
  const auto call = std::make_shared<Call>();
  call->work = std::move(work);

  // Outlasts the lock: releasing what the work holds may run the application's code.
  std::function<void()> withdrawn;
  SchedulerLock lock;
  g_idle_add_full(G_PRIORITY_DEFAULT, ServeCall, new std::shared_ptr(call), nullptr);
  while (!call->isDone) {
    if (!call->caller.Wait(lock).wasCutShort) continue;
    withdrawn.swap(call->work);
    return false;
  }
  return true;
}

}  // namespace vell
