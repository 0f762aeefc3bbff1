// Destructors run under the object model's mutex, and are free to wait for other threads.

#include <atomic>

#include "tests/core/thread/threads.h"

namespace test {
namespace {

class ThreadsInADestructor : public testing::Test {
 protected:
  ThreadsInADestructor() {
    // The lambda looks up mBody only when an object dies, so one class serves every body that a
    // test sets.
    Define({.name = "Doomed", .destructor = [this](RuntimeObject*) { mBody(); }});
  }

  void RunAsDestructor(std::function<void()> body) {
    mBody = std::move(body);
    // The new object is a temporary that dies at once, so the body runs within this statement and
    // may refer to the caller's locals.
    New("Doomed");
  }

 private:
  std::function<void()> mBody;
};

// Creates and destroys objects until it is killed.
Object NewChurner(int32_t type) {
  return NewThread(
      [](RuntimeObject* self) {
        // Each turn makes an object and drops it at once, until a kill leaves an exception
        // pending.
        for (; !IsRaising(); YieldToNextThread()) New("WeakRef");
        ThreadReattach(self);
        Own(RuntimeTakeCurrentException());
      },
      type);
}

TEST_F(ThreadsInADestructor, MayTakeTurnsAndBeKilled) {
  const Object preemptive = NewChurner(kVellPreemptive);
  const Object cooperative = NewChurner(kVellCooperative);
  threadRun(preemptive);
  threadRun(cooperative);
  RunAsDestructor([&] {
    // The churners destroy objects as well and need the mutex for it, so they can take a turn only
    // if waiting here lets go of it.
    for (int turn = 0; turn < 20; ++turn) YieldToNextThread();
    ThreadKill(cooperative);
    ThreadKill(preemptive);
  });
  EXPECT_EQ(ThreadGetState(preemptive), kVellThreadNotRunning);
}

TEST_F(ThreadsInADestructor, MayHoldTheLockThatItWaitsFor) {
  const Object section = New("CriticalSection");
  CriticalSection_SetType(section, kVellPreemptive);
  std::atomic<bool> isDying = false;
  criticalsection_enter(section);
  const Object thread = StartThread(
      [&] {
        RunAsDestructor([&] {
          isDying = true;
          criticalsection_enter(section);
          criticalsection_leave(section);
        });
      },
      kVellPreemptive);
  YieldUntil([&] { return isDying.load(); });
  // Destroying this object needs the mutex too. If the waiting destructor still held it, this
  // thread would stop here and never leave the section that the destructor waits for.
  New("WeakRef");
  criticalsection_leave(section);
  Join(thread);
}

// This destruction began when no mutex was needed, and must end under it.
TEST_F(ThreadsInADestructor, MayBeTheFirstPreemptiveOnes) {
  const int64_t countAtStart = RuntimeDebugObjectCount();
  Object thread = NewChurner(kVellPreemptive);
  RunAsDestructor([&] { threadRun(thread); });
  ThreadKill(thread);
  // The thread is an object too, so it has to go before the count.
  thread = nullptr;
  EXPECT_EQ(RuntimeDebugObjectCount(), countAtStart);
}

}  // namespace
}  // namespace test
