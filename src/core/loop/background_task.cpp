/*
 * Runs periodic tasks either from a timeout of their own or from a pass over a shared list.
 * Construction starts the timeout and enters the task in the list; destruction takes it out. Both
 * routes meet in RunOnce, which keeps a task from being entered twice.
 */
#include "core/loop/background_task.h"

#include <algorithm>
#include <vector>

#include "base/saturate.h"
#include "base/scoped_flag.h"
#include "core/loop/main_loop.h"
#include "core/loop/ticks.h"
#include "core/thread/scheduler.h"

namespace vell {
namespace {

// Oldest first.
std::vector<BackgroundTask*>& BackgroundTasks() {
  // Never freed, so a task destroyed during exit still finds the list.
  static auto& sTasks = *new std::vector<BackgroundTask*>;
  return sTasks;
}

}  // namespace

BackgroundTask::BackgroundTask(int32_t period) : mPeriod(period) {
  Start();
  BackgroundTasks().push_back(this);
}

BackgroundTask::~BackgroundTask() {
  // Points at a local of the RunOnce further up the stack, which outlives the task.
  if (mDestroyedWhileRunning) *mDestroyedWhileRunning = true;
  std::erase(BackgroundTasks(), this);
}

void BackgroundTask::Start() {
  mLastStartOrRun = std::chrono::steady_clock::now();
  mTimeout.Start(Saturate<uint64_t>(mPeriod), [this] { RunOnce(); });
}

void BackgroundTask::RunIfDue(int64_t now) {
  if (mDestroyedWhileRunning) return;
  if (HasTimer()) {
    const auto waited = std::chrono::steady_clock::now() - mLastStartOrRun;
    if (waited < std::chrono::milliseconds(mPeriod)) return;
    Start();
  } else if (now < mLastRun + mPeriod) {
    // With a last run at tick 100 and a period of 6, the task waits until tick 106.
    return;
  }
  mLastRun = TickCount();
  RunOnce();
}

void BackgroundTask::RunOnce() {
  if (mDestroyedWhileRunning) return;
  bool destroyed = false;
  mDestroyedWhileRunning = &destroyed;
  mLastStartOrRun = std::chrono::steady_clock::now();
  // A task may run the application's code, or a plug-in's, after other handlers of the turn.
  CallAsNextHandler([this] { Run(); });
  // Run may have deleted the task, so the local is tested before any member is touched.
  if (!destroyed) mDestroyedWhileRunning = nullptr;
}

bool HasTaskWithoutTimer() {
  return !std::ranges::all_of(BackgroundTasks(), &BackgroundTask::HasTimer);
}

void RunBackgroundTasks(TaskSelection selection) {
  static bool sIsRunning = false;
  if (IsOnPreemptiveThread() || sIsRunning) return;
  const ScopedFlag running(sIsRunning);
  const std::vector<BackgroundTask*>& tasks = BackgroundTasks();
  const int64_t now = TickCount();
  // By index, because tasks come and go while others run.
  for (size_t index = tasks.size(); index-- > 0;) {
    // If the task at index 4 of five removes three, two remain, and indexes 3 and 2 are skipped.
    if (index >= tasks.size()) continue;
    if (selection == TaskSelection::kAll || !tasks[index]->HasTimer()) tasks[index]->RunIfDue(now);
  }
}

}  // namespace vell
