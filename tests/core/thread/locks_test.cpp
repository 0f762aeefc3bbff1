/*
 * Tests semaphores and critical sections with cooperative threads, which take turns, and
 * preemptive ones, which run at the same time. ThreadLock runs one set of tests over both classes
 * through the function pointers in LockKind, and the tests after it cover what differs, such as
 * units and ownership. A lock starts out cooperative and must be switched by its SetType before a
 * preemptive thread may use it. A waiter that is killed returns without the lock and with an
 * exception pending.
 */
#include "tests/core/thread/threads.h"

namespace test {
namespace {

constexpr char kIllegalLocking[] = "IllegalLockingException";
constexpr char kNotTheOwner[] =
    "The thread which Entered the CriticalSection must be the thread to Leave the CriticalSection";

// The two locks that threads queue for, seen alike.
struct LockKind {
  const char* className;
  void (*setType)(RuntimeObject*, int32_t);
  void (*take)(RuntimeObject*);
  bool (*tryTake)(RuntimeObject*);
  void (*give)(RuntimeObject*);
};

class ThreadLock : public testing::TestWithParam<LockKind> {
 protected:
  void Take() { GetParam().take(mLock); }
  bool TryTake() { return GetParam().tryTake(mLock); }
  void Give() { GetParam().give(mLock); }
  void MakePreemptive() { GetParam().setType(mLock, kVellPreemptive); }

  // A thread that notes its name once it has the lock, or a "!" if it is killed first.
  Object StartWaiter(char name) {
    Object thread = StartThread([this, name] {
      Take();
      const bool wasKilled = Own(RuntimeTakeCurrentException());
      mOrder += wasKilled ? '!' : name;
      // A killed waiter never got the lock, so giving it back would release a lock that is not its
      // own.
      if (!wasKilled) Give();
    });
    // Returning only once the thread waits makes the order of the queue the order of the calls to
    // StartWaiter.
    AwaitState(thread, kVellThreadWaiting);
    return thread;
  }

  Object mLock = New(GetParam().className);
  std::string mOrder;
};

INSTANTIATE_TEST_SUITE_P(Both, ThreadLock,
                         testing::Values(LockKind{"Semaphore", Semaphore_SetType, Semaphore_Signal,
                                                  Semaphore_TrySignal, semaphore_release},
                                         LockKind{"CriticalSection", CriticalSection_SetType,
                                                  criticalsection_enter, CriticalSection_TryEnter,
                                                  criticalsection_leave}),
                         [](const auto& info) { return info.param.className; });

TEST_P(ThreadLock, ServesItsWaitersInOrderAndForgetsAKilledOne) {
  Take();
  const Object waiters[] = {StartWaiter('a'), StartWaiter('b'), StartWaiter('c')};
  // Another thread has to try, because a critical section lets its owner in again.
  Join(StartThread([&] { EXPECT_FALSE(TryTake()); }));
  ThreadKill(waiters[1]);
  Give();
  for (const Object& waiter : waiters) Join(waiter);
  // The killed 'b' notes its "!" while the lock is still held. The others follow in the order in
  // which they queued.
  EXPECT_EQ(mOrder, "!ac");
  EXPECT_TRUE(TryTake());
}

TEST_P(ThreadLock, GoesToTheNextWaiterWhenTheOneItWasHandedToIsKilled) {
  Take();
  const Object first = StartWaiter('a');
  const Object second = StartWaiter('b');
  ThreadSuspend(first);
  // The lock is handed to first, which is suspended and cannot run to use it. The kill must then
  // pass it on, or second would wait forever.
  Give();
  ThreadKill(first);
  Join(second);
  EXPECT_EQ(mOrder, "!b");
  EXPECT_TRUE(TryTake());
}

TEST_P(ThreadLock, ReportsADeadlockOnceAndLeavesWithoutTheLock) {
  const Object holder = NewThread([&](RuntimeObject* self) {
    Take();
    ThreadSuspend(self);
    Give();
  });
  threadRun(holder);
  // The holder suspends itself while it has the lock, so no thread is left that could run and free
  // it. This call has to give up and return without the lock.
  Take();
  EXPECT_THAT(TakeStandardError(), HasSubstr("Infinite loop detected in the thread scheduler.  "));
  Take();
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("false"));

  ThreadResume(holder);
  Join(holder);
  // A different thread tries, since it would fail if either of the calls that gave up had left
  // this thread as the owner.
  Join(StartThread([&] { EXPECT_TRUE(TryTake()); }));
}

TEST_P(ThreadLock, ExcludesPreemptiveAndCooperativeThreadsAlike) {
  constexpr int kRounds = 2000;
  MakePreemptive();
  int total = 0;
  const auto count = [&] {
    for (int i = 0; i < kRounds; ++i) {
      Take();
      // A plain int, so two threads inside the lock at once could lose a step and the total would
      // fall short of 8000.
      ++total;
      Give();
    }
  };
  const Object threads[] = {StartThread(count, kVellPreemptive),
                            StartThread(count, kVellPreemptive),
                            StartThread(count, kVellPreemptive), StartThread(count)};
  for (const Object& thread : threads) Join(thread);
  EXPECT_EQ(total, 4 * kRounds);
}

TEST_P(ThreadLock, LetsAPreemptiveWaiterBeKilled) {
  MakePreemptive();
  Take();
  const Object waiter = NewThread(
      [&](RuntimeObject* self) {
        Take();
        EXPECT_RAISED("ThreadEndException");
        // Reattaching brings the exception up again for a thread that has been killed, so it is
        // expected a second time.
        ThreadReattach(self);
        EXPECT_RAISED("ThreadEndException");
      },
      kVellPreemptive);
  threadRun(waiter);
  ThreadKill(waiter);
  // The killed waiter must have left the queue by now, because nobody would take the lock if it
  // were handed to it.
  Give();
}

TEST(ThreadSemaphore, CountsItsUnits) {
  const Object semaphore = New("Semaphore");
  Semaphore_Constructor(semaphore, 0);
  EXPECT_RAISED(kIllegalLocking, "Illegal initialCount for the Semaphore.", 1);

  Semaphore_SetType(semaphore, kVellPreemptive);
  Semaphore_Constructor(semaphore, 2);
  // Constructing the semaphore again also sets its type back to cooperative.
  EXPECT_EQ(Semaphore_GetType(semaphore), kVellCooperative);
  const auto drain = [&] {
    int units = 0;
    while (Semaphore_TrySignal(semaphore)) ++units;
    return units;
  };
  EXPECT_EQ(drain(), 2);
  for (int i = 0; i < 3; ++i) semaphore_release(semaphore);
  // The count was drained to 0 and may rise to the 2 it was constructed with, so the third release
  // is refused.
  EXPECT_RAISED(kIllegalLocking, "Called Semaphore.Release too many times.", 0);

  Semaphore_SetType(semaphore, kVellPreemptive);
  semaphore_release(semaphore);
  // The 2 units survive the change of type, and a preemptive semaphore accepts one more than it
  // was constructed with.
  EXPECT_EQ(drain(), 3);
}

TEST(ThreadSemaphore, HandsAReleasedUnitToItsWaiterEvenFromAPreemptiveThread) {
  const Object semaphore = New("Semaphore");
  for (const int32_t releaser : {kVellCooperative, kVellPreemptive}) {
    ASSERT_TRUE(Semaphore_TrySignal(semaphore));
    bool hasUnit = false;
    const Object waiter = StartThread([&] {
      Semaphore_Signal(semaphore);
      hasUnit = !IsRaising();
    });
    AwaitState(waiter, kVellThreadWaiting);
    Join(StartThread([&] { semaphore_release(semaphore); }, releaser));
    Join(waiter);
    EXPECT_TRUE(hasUnit);
    EXPECT_FALSE(Semaphore_TrySignal(semaphore));  // The unit went to the waiter, not back.
    // Puts back the unit that the waiter used up, so that the next round can take it. An exception
    // here would mean that the count was already full.
    semaphore_release(semaphore);
    EXPECT_FALSE(IsRaising());
  }
}

TEST(ThreadCriticalSection, IsRecursiveAndOnlyItsOwnerMayLeave) {
  for (const int32_t type : {kVellCooperative, kVellPreemptive}) {
    const Object section = New("CriticalSection");
    CriticalSection_SetType(section, type);
    criticalsection_enter(section);
    EXPECT_TRUE(CriticalSection_TryEnter(section));
    Join(StartThread([&] {
      // This thread never entered, so its leave is refused and the owner's two entries still
      // stand.
      criticalsection_leave(section);
      EXPECT_RAISED(kIllegalLocking, kNotTheOwner, 2);
    }));
    criticalsection_leave(section);
    criticalsection_leave(section);
    EXPECT_FALSE(IsRaising());
    // Two entries were matched by two leaves, so the section has no owner now and even the thread
    // that had it is refused.
    criticalsection_leave(section);
    EXPECT_RAISED(kIllegalLocking, kNotTheOwner, 2);
  }
}

TEST(ThreadCriticalSection, LetsAThreadThatRetriesAPreemptiveOneBeKilled) {
  const Object section = New("CriticalSection");
  CriticalSection_SetType(section, kVellPreemptive);
  criticalsection_enter(section);
  // The section is never left, so only the kill can end the wait in this thread.
  ThreadKill(StartThread([&] {
    criticalsection_enter(section);
    EXPECT_RAISED("ThreadEndException");
  }));
}

TEST(PreemptiveThread, IsRefusedByCooperativeLocks) {
  const Object semaphore = New("Semaphore");
  const Object section = New("CriticalSection");
  const auto run = [&] {
    Semaphore_Signal(semaphore);
    EXPECT_RAISED(kIllegalLocking, "Cannot signal a cooperative Semaphore in a preemptive thread.",
                  3);
    // A refused try reports itself twice, by returning false and by raising an exception.
    EXPECT_FALSE(CriticalSection_TryEnter(section));
    EXPECT_RAISED(kIllegalLocking,
                  "Cannot enter a cooperative CriticalSection in a preemptive thread.", 3);
    criticalsection_leave(section);
    EXPECT_RAISED(kIllegalLocking,
                  "Cannot leave a cooperative CriticalSection in a preemptive thread.", 3);
  };
  Join(StartThread(run, kVellPreemptive));
}

}  // namespace
}  // namespace test
