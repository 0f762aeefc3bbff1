#include <string>
#include <vector>

#include "core/loop/loop_hooks.h"
#include "tests/core/thread/threads.h"
#include "vell/application.h"

namespace test {
namespace {

std::vector<std::string> gLog;

// What compiled code calls in a long loop: first the other threads have their turn, then a
// debugger has its own, and may stop the program where everything else has moved on.
TEST(BackgroundCall, LetsTheOtherThreadsRunBeforeTheDebugger) {
  vell::gServeDebugger.Fill([] { gLog.emplace_back("debugger"); });
  // With one turn in a cycle, the thread's call hands the baton to the main thread.
  const Object worker = NewThread([](RuntimeObject*) { RuntimeBackgroundTask(); });
  ThreadSetPriority(worker, 0, 1);
  threadRun(worker);
  gLog.emplace_back("main thread");
  Join(worker);
  EXPECT_THAT(gLog, ElementsAre("main thread", "debugger"));
}

}  // namespace
}  // namespace test
