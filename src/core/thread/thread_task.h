#pragma once

#include <cstdint>

#include "core/loop/background_task.h"

namespace vell {

class SchedulerLock;

// Wakes the main loop as often as the cooperative threads need the baton, and no more.
class ThreadBackgroundTask final : public BackgroundTask {
 public:
  ThreadBackgroundTask();
  ~ThreadBackgroundTask() override;

  // Has the task run without waiting for its period, which was chosen for a state of the threads
  // that no longer holds. Any thread may call.
  static void RunSoon();

  void Run() override;

 private:
  void RunEvery(int32_t milliseconds);
  void ChoosePeriod(const SchedulerLock& lock);

  uint32_t mRunSoonSource;
};

}  // namespace vell
