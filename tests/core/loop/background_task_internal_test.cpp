/*
 * Runs background tasks in both ways, from their GLib timeout and through RunBackgroundTasks. Task
 * wraps a function, which lets a test destroy the task or call back into the runner from within a
 * run.
 */
#include "core/loop/background_task.h"

#include <glib.h>

#include <functional>
#include <memory>

#include "tests/support/runtime.h"

namespace vell {
namespace {

class Task : public BackgroundTask {
 public:
  Task(int32_t period, std::function<void()> work)
      : BackgroundTask(period), mWork(std::move(work)) {}
  void Run() override {
    const auto work = mWork;  // It may destroy the task.
    work();
  }

 private:
  std::function<void()> mWork;
};

TEST(BackgroundTask, RunsFromItsTimeoutAndMayDestroyItself) {
  std::unique_ptr<Task> task;
  task = std::make_unique<Task>(1, [&] { task.reset(); });
  EXPECT_FALSE(HasTaskWithoutTimer());
  // The task has a timer, so this selection passes it over.
  RunBackgroundTasks(TaskSelection::kWithoutTimer);
  EXPECT_TRUE(task);
  while (task) g_main_context_iteration(nullptr, true);
}

TEST(BackgroundTask, WithoutATimeoutRunsWhenDueAndIsNeverReentered) {
  std::string ran;
  Task everyPass(0, [&] { ran += 'a'; });
  Task seldom(0, [&] {
    ran += 'b';
    RunBackgroundTasks(TaskSelection::kAll);
  });
  everyPass.Stop();
  seldom.Stop();
  EXPECT_TRUE(HasTaskWithoutTimer());
  RunBackgroundTasks(TaskSelection::kWithoutTimer);
  seldom.SetPeriod(INT32_MAX);
  RunBackgroundTasks(TaskSelection::kWithoutTimer);
  // The first pass gives b and a, and the nested call does not run seldom again. In the second
  // only everyPass is due.
  EXPECT_EQ(ran, "baa");
}

}  // namespace
}  // namespace vell
