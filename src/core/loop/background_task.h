#pragma once

#include <chrono>
#include <cstdint>

#include "core/loop/timeout.h"

namespace vell {

// Periodic work on the main thread, from construction to destruction. A task may destroy itself in
// its own Run, and is never run again from inside it.
//
// A task has a timeout of its own until it is stopped. A stopped task is run by the passes of the
// main loop instead, which then never block, and which read the period as ticks, not milliseconds.
// A task with a timeout is due elsewhere once its period has passed since it last ran or started.
class BackgroundTask {
 public:
  explicit BackgroundTask(int32_t period);
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;
  virtual ~BackgroundTask();

  void Start();
  void Stop() { mTimeout.Stop(); }
  bool HasTimer() const { return mTimeout.IsRunning(); }

  // A running timeout keeps its period until the next Start.
  void SetPeriod(int32_t period) { mPeriod = period; }

  virtual void Run() = 0;

  // Runs the task when its period, in ticks, has passed between the last such run and `now`; one
  // with a timeout when it is due, and its timeout then starts over.
  void RunIfDue(int64_t now);

 private:
  // Run, unless the task is in it already: what it calls may run the due tasks, or turn the loop.
  void RunOnce();

  Timeout mTimeout;
  std::chrono::steady_clock::time_point mLastStartOrRun;
  bool* mDestroyedWhileRunning = nullptr;  // while Run is under way: raised by the destructor
  int64_t mLastRun = 0;
  int32_t mPeriod;
};

bool HasTaskWithoutTimer();

enum class TaskSelection { kAll, kWithoutTimer };

// Runs the tasks that are due, newest first. Does nothing on a preemptive thread, or when called
// from inside one of the tasks that it runs.
void RunBackgroundTasks(TaskSelection selection);

}  // namespace vell
