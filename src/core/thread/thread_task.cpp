#include "core/thread/thread_task.h"

#include <glib.h>

#include <algorithm>
#include <atomic>

#include "core/thread/baton.h"

namespace vell {
namespace {

constexpr int32_t kPeriodWithoutActiveThreads = 200;
constexpr int32_t kLongestPeriod = INT32_MAX;

// Beside a busy thread the main loop rests the less, the higher its own priority is.
constexpr int32_t kBusyPeriodBase = 210;
constexpr int32_t kBusyPeriodPerPriority = 20;
constexpr uint32_t kHighestRestingPriority = 8;

std::atomic<bool> sRunSoon;

// A source that is ready whenever sRunSoon is set.
GSourceFuncs sRunSoonFunctions = {
    .prepare = [](GSource*, gint*) -> gboolean { return sRunSoon; },
    .check = [](GSource*) -> gboolean { return sRunSoon; },
    .dispatch = [](GSource*, GSourceFunc callback, gpointer task) { return callback(task); },
    .finalize = nullptr,
    .closure_callback = nullptr,
    .closure_marshal = nullptr,
};

gboolean OnRunSoon(gpointer task) {
  static_cast<ThreadBackgroundTask*>(task)->Run();
  return G_SOURCE_CONTINUE;
}

uint32_t AddRunSoonSource(ThreadBackgroundTask& task) {
  GSource* source = g_source_new(&sRunSoonFunctions, sizeof(GSource));
  // Restless threads must not keep windows from being drawn.
  g_source_set_priority(source, G_PRIORITY_DEFAULT_IDLE);
  g_source_set_callback(source, OnRunSoon, &task, nullptr);
  const guint id = g_source_attach(source, nullptr);
  g_source_unref(source);
  return id;
}

}  // namespace

ThreadBackgroundTask::ThreadBackgroundTask()
    : BackgroundTask(0), mRunSoonSource(AddRunSoonSource(*this)) {
  Stop();
}

ThreadBackgroundTask::~ThreadBackgroundTask() { g_source_remove(mRunSoonSource); }

void ThreadBackgroundTask::RunSoon() {
  if (!sRunSoon.exchange(true)) g_main_context_wakeup(nullptr);
}

void ThreadBackgroundTask::Run() {
  SchedulerLock lock;
  sRunSoon = false;
  if (std::ranges::count_if(lock.AllThreads(), &RuntimeThreadImp::IsActive) == 1) {
    RunEvery(kPeriodWithoutActiveThreads);
    return;
  }
  ChoosePeriod(lock);
  // Another thread gets here from a dialog's loop. It owns GLib's context meanwhile, and the main
  // thread would wait for that with the baton in its hand.
  if (&lock.Caller() != &GetMainRuntimeThread()) return;
  lock.Yield();  // Destroys this task when the last thread ends.
}

void ThreadBackgroundTask::RunEvery(int32_t milliseconds) {
  SetPeriod(milliseconds);
  Start();
}

void ThreadBackgroundTask::ChoosePeriod(const SchedulerLock& lock) {
  const auto readyTime = EarliestReadyTime(lock.AllThreads(), &GetMainRuntimeThread());
  const auto now = SchedulerClock::now();
  const uint32_t priority = lock.Caller().priority;
  if (!readyTime) {
    RunEvery(kLongestPeriod);
  } else if (*readyTime > now) {
    const int64_t wait = std::chrono::ceil<std::chrono::milliseconds>(*readyTime - now).count();
    RunEvery(static_cast<int32_t>(std::min<int64_t>(wait, kLongestPeriod)));
  } else if (priority <= kHighestRestingPriority) {
    RunEvery(kBusyPeriodBase - kBusyPeriodPerPriority * static_cast<int32_t>(priority));
  } else {
    Stop();
    SetPeriod(0);
  }
}

}  // namespace vell
