#include "core/loop/loop_wake.h"

#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include "tests/support/runtime.h"

namespace vell {
namespace {

struct Pipe {
  int ends[2] = {-1, -1};
  Pipe() { EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0); }
  ~Pipe() {
    for (const int end : ends) {
      if (end >= 0) close(end);
    }
  }
  int Read() const { return ends[0]; }
  void Write() const { EXPECT_EQ(write(ends[1], "x", 1), 1); }
  void CloseWriting() { close(std::exchange(ends[1], -1)); }
};

TEST(DescriptorWatch, EndsOneWaitAndLeavesWhatIsReadyToTheStepThatArmsItAgain) {
  const Pipe pipe;
  DescriptorWatch watch;
  watch.Arm(pipe.Read(), WaitFor::kReadable);
  EXPECT_TRUE(watch.IsArmed());
  EXPECT_FALSE(g_main_context_pending(nullptr));

  pipe.Write();
  // Would wait for good, had the watch not ended the wait.
  EXPECT_TRUE(g_main_context_iteration(nullptr, true));
  EXPECT_FALSE(watch.IsArmed());
  // The byte is still there, and a nested loop does not spin on it.
  EXPECT_FALSE(g_main_context_pending(nullptr));

  watch.Arm(pipe.Read(), WaitFor::kReadable);
  EXPECT_TRUE(g_main_context_iteration(nullptr, false));
  watch.Arm(pipe.Read(), WaitFor::kWritable);
  EXPECT_FALSE(g_main_context_pending(nullptr));
  watch.Disarm();
}

TEST(DescriptorWatch, FiresOnceForAHangUp) {
  Pipe pipe;
  DescriptorWatch watch;
  pipe.CloseWriting();
  watch.Arm(pipe.Read(), WaitFor::kReadable);
  EXPECT_TRUE(g_main_context_iteration(nullptr, true));
  // The descriptor leaves the poll, which GLib's own wake-up follows once.
  g_main_context_iteration(nullptr, false);
  EXPECT_FALSE(g_main_context_pending(nullptr));
  EXPECT_FALSE(watch.IsArmed());
}

TEST(SkipNextWait, EndsTheNextWaitOnly) {
  SkipNextWait();
  SkipNextWait();
  EXPECT_TRUE(g_main_context_pending(nullptr));
  EXPECT_TRUE(g_main_context_iteration(nullptr, true));
  EXPECT_FALSE(g_main_context_pending(nullptr));
}

}  // namespace
}  // namespace vell
