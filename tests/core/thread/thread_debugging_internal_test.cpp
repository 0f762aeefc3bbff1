/*
 * Checks what a debugger relies on: snapshots of threads with stacks that can be walked, a list of
 * running Thread objects by index, and the detaching of a thread from the scheduler for native
 * work. The threads under inspection suspend themselves, so threadRun returns with them alive and
 * still. Whoever detaches keeps the record it gets and attaches with it again.
 */
#include "core/thread/thread_debugging.h"

#include <atomic>
#include <thread>

#include "base/executable.h"
#include "core/thread/preemption.h"
#include "tests/core/thread/threads.h"

namespace test {
namespace {

using namespace vell;

TEST(ThreadDebugging, WalksTheStackOfAThreadThatIsNotRunning) {
  // Set before the thread exists: the new thread starts with this default, while the main thread
  // keeps its own setting.
  SetDefaultBreakOnExceptions(true);
  const Object thread = NewThread([](RuntimeObject* self) {
    EXPECT_TRUE(ThreadBreakOnExceptions());
    ThreadSuspend(self);
  });
  threadRun(thread);
  EXPECT_FALSE(ThreadBreakOnExceptions());

  const std::vector<ThreadSnapshot> snapshots = SnapshotThreads();
  ASSERT_EQ(snapshots.size(), 2u);
  EXPECT_EQ(snapshots[0].object.Get(), thread);
  std::vector<std::string> names;
  CrawlStackFromContext(snapshots[0].context, [&](uintptr_t address, uintptr_t) {
    if (const auto symbol = LookupSymbolName(address)) names.emplace_back(symbol->name);
    return false;
  });
  // The symbol of the thread's lambda contains the name of this test, so a match shows that the
  // walk got from the point of suspension back to the thread's own code.
  EXPECT_THAT(names, testing::Contains(HasSubstr("WalksTheStack")));
  ThreadResume(thread);
  Join(thread);
}

// The main thread has no Thread object, so the debugger's list leaves it out.
TEST(ThreadDebugging, ListsTheRunningThreadObjectsNewestFirst) {
  EXPECT_EQ(DebuggerThreadCount(), 0);
  EXPECT_EQ(DebuggerThreadLookup(0, 0), nullptr);
  const auto suspended = [] { return NewThread([](RuntimeObject* self) { ThreadSuspend(self); }); };
  const Object older = suspended();
  const Object newer = suspended();
  threadRun(older);
  threadRun(newer);

  EXPECT_EQ(DebuggerThreadCount(), 2);
  EXPECT_EQ(Own(DebuggerThreadLookup(0, 0)), newer);
  EXPECT_EQ(Own(DebuggerThreadLookup(0, 1)), older);
  EXPECT_EQ(DebuggerThreadLookup(0, 2), nullptr);
  // An index past either end gives null.
  EXPECT_EQ(DebuggerThreadLookup(0, -1), nullptr);
  for (RuntimeObject* thread : {older.Get(), newer.Get()}) {
    ThreadResume(thread);
    Join(thread);
  }
  EXPECT_EQ(DebuggerThreadCount(), 0);
}

TEST(ThreadDebugging, LetsNativeWorkRunOutsideTheScheduler) {
  EXPECT_EQ(UnsafeDetachCurrentThread(), nullptr);
  std::atomic<bool> mayReturn = false;
  // The thread is cooperative and spins without yielding. StartThread can return only because the
  // thread has detached first.
  const Object thread = StartThread([&] {
    vell::RuntimeThreadImp* record = UnsafeDetachCurrentThread();
    while (!mayReturn) std::this_thread::yield();
    UnsafeAttachCurrentThread(record);
  });
  EXPECT_TRUE(PreemptiveThreadsRunning());
  mayReturn = true;
  Join(thread);
  EXPECT_FALSE(PreemptiveThreadsRunning());
}

TEST(ThreadDebugging, AttachesOnlyAThreadThatIsDetached) {
  Join(StartThread([] {
    vell::RuntimeThreadImp* record = UnsafeDetachCurrentThread();
    UnsafeAttachCurrentThread(record);
    // The record is attached already, so this second call must change nothing.
    UnsafeAttachCurrentThread(record);
  }));
  UnsafeAttachCurrentThread(const_cast<vell::RuntimeThreadImp*>(MainThreadId()));

  bool sawLocksOn = false;
  // Had a surplus attach above upset the state, this preemptive thread might go unnoticed.
  Join(StartThread([&] { sawLocksOn = PreemptiveThreadsRunning(); }, kVellPreemptive));
  EXPECT_TRUE(sawLocksOn);
}

}  // namespace
}  // namespace test
