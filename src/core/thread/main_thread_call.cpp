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

std::function<void()> TakeWork(Call& call) {
  const SchedulerLock lock;
  return std::exchange(call.work, nullptr);
}

gboolean ServeCall(gpointer data) {
  const std::unique_ptr<std::shared_ptr<Call>> share(static_cast<std::shared_ptr<Call>*>(data));
  Call& call = **share;
  if (const std::function<void()> work = TakeWork(call)) work();

  SchedulerLock lock;
  call.isDone = true;
  call.caller.WakeFirst(lock);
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
