/*
 * Exercises the runtime's Thread from settings and start to sleep, suspension, kill and end.
 * Cooperative threads take turns holding a baton, so a test can tell exactly how far each has got
 * whenever a call returns; preemptive ones run beside the main thread, and their tests use atomics
 * to stay in step. Runtime exceptions are pending state and no C++ throws, so a thread's code runs
 * on after a call that raised and checks afterwards.
 */
#include <dlfcn.h>
#include <link.h>
#include <pthread.h>

#include <atomic>
#include <cstring>
#include <span>
#include <thread>

#include "tests/core/thread/threads.h"
#include "vell/application.h"
#include "vell/global.h"

namespace {

// Set only around a single threadRun, since every thread that the process creates meanwhile is
// affected.
bool sRefusesThreads = false;

}  // namespace

// Stands in for the C library's, so that a test can spoil the attributes of the next thread.
extern "C" [[gnu::visibility("default")]] int pthread_attr_setdetachstate(
    pthread_attr_t* attributes, int state) noexcept {
  // No thread can have a guard area as large as the address space.
  if (sRefusesThreads) pthread_attr_setguardsize(attributes, SIZE_MAX / 2);
  using Real = int(pthread_attr_t*, int);
  // RTLD_NEXT finds the definition after this one. A call by name would come back here without
  // end.
  return reinterpret_cast<Real*>(dlsym(RTLD_NEXT, "pthread_attr_setdetachstate"))(attributes,
                                                                                  state);
}

namespace test {
namespace {

constexpr int64_t kForever = INT64_MAX;

TEST(Thread, KeepsItsSettings) {
  const Object thread = New("Thread");
  EXPECT_EQ(ThreadGetState(thread), kVellThreadNotRunning);
  EXPECT_EQ(ThreadGetID(thread, 0), 0);
  // Neither this 0 nor the stack size of -1 below is kept: they read back as 5 and 524288, which
  // is 512 KiB.
  ThreadSetPriority(thread, 0, 0);
  EXPECT_EQ(ThreadGetPriority(thread), 5);
  ThreadSetStackSize(thread, 0, -1);
  EXPECT_EQ(ThreadGetStackSize(thread, 0), 524288);
  ThreadSetDebugIdentifier(thread, Str("worker"));
  EXPECT_EQ(Take(ThreadGetDebugIdentifier(thread)), "worker");
  Thread_SetType(thread, 2);
  EXPECT_EQ(Thread_GetType(thread), 2);
  // The thread has never run, so there is no end to wait for.
  ThreadKill(thread);

  EXPECT_EQ(ThreadGetState(nullptr), 0);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("obj"));
}

TEST(Thread, RunsAtOnceAndRefusesToStartTwice) {
  int runs = 0;
  const Object thread = NewThread([&](RuntimeObject* self) {
    ++runs;
    EXPECT_EQ(Own(QUIMGetCurrentThread()), self);
    EXPECT_TRUE(IsVellThread() && !IsVellMainThread());
    ThreadSuspend(self);
  });
  threadRun(thread);
  // threadRun hands over at once and returns when the thread suspends itself, so the count is 1
  // without a yield here.
  EXPECT_EQ(runs, 1);
  EXPECT_NE(ThreadGetID(thread, 0), 0);

  threadRun(thread);
  EXPECT_RAISED("ThreadAlreadyRunningException",
                "You cannot call Run on a thread that is already running.", 0);
  ThreadSetStackSize(thread, 0, 1 << 20);
  EXPECT_RAISED("ThreadAlreadyRunningException", "");

  // The thread has suspended itself already. Suspensions do not add up: the one resume below is
  // enough.
  ThreadSuspend(thread);
  EXPECT_EQ(ThreadGetState(thread), kVellThreadSuspended);
  ThreadResume(thread);
  Join(thread);
  EXPECT_EQ(runs, 1);
}

TEST(Thread, TellsTheMainThreadFromAForeignOne) {
  EXPECT_TRUE(IsVellMainThread() && !IsVellThread());
  EXPECT_EQ(QUIMGetCurrentThread(), nullptr);
  std::thread([] {
    EXPECT_FALSE(IsVellMainThread() || IsVellThread());
    RuntimeStackCheck();
    RuntimeBackgroundTask();
    EXPECT_FALSE(IsRaising());
  }).join();
}

// Or else dlopen refuses the library, as when a script loads it.
TEST(Thread, LocalDataOfTheLibraryStaysSmall) {
  size_t size = 0;
  const auto measure = [](dl_phdr_info* module, size_t, void* result) {
    // Returning 0 goes on to the next module, and the 1 below ends the search.
    if (!std::strstr(module->dlpi_name, "/libvell.so")) return 0;
    for (const Elf64_Phdr& segment : std::span(module->dlpi_phdr, module->dlpi_phnum)) {
      if (segment.p_type == PT_TLS) *static_cast<size_t*>(result) = segment.p_memsz;
    }
    return 1;
  };
  dl_iterate_phdr(measure, &size);
  // A size above 0 also proves that the library and its segment were found.
  EXPECT_THAT(size, testing::AllOf(testing::Gt(0u), testing::Le(512u)));
}

TEST(Thread, GetsAsManyTurnsInACycleAsItsPriority) {
  std::string turns;
  bool isOver = false;
  const Object thread = NewThread([&](RuntimeObject*) {
    while (!isOver) {
      turns += 'T';
      YieldToNextThread();
    }
  });
  const auto takeTurns = [&](int count) {
    for (int i = 0; i < count; ++i, YieldToNextThread()) turns += 'm';
  };
  ThreadSetPriority(thread, 0, 3);
  threadRun(thread);
  takeTurns(10);
  ThreadSetPriority(thread, 0, 1);
  takeTurns(10);
  // The main thread has five turns a cycle, its peer three: TTT, mmmmm. Ten turns of m make two
  // such cycles, and the yield after the tenth lets in the third TTT. With the priority at 1, each
  // mmmmm is followed by a single T.
  EXPECT_EQ(turns, "TTTmmmmmTTTmmmmmTTTmmmmmTmmmmmT");
  isOver = true;
  Join(thread);
}

TEST(Thread, SleepsItsWholeTimeEvenWhenNobodyElseCanRun) {
  const Object done = New("Semaphore");
  // Signal takes the semaphore and release gives it back. Taking it here makes the second Signal
  // wait for the thread's release, so the main thread is blocked during the sleep.
  Semaphore_Signal(done);
  double slept = 0;
  StartThread([&] {
    const double start = RuntimeMicroseconds();
    ThreadSleepCurrent(30);
    slept = RuntimeMicroseconds() - start;
    semaphore_release(done);
  });
  Semaphore_Signal(done);
  // The sleep is given in milliseconds and the clock in microseconds: 30 against 30000.
  EXPECT_GE(slept, 30000);
  ThreadSleepCurrent(1);
}

TEST(Thread, LeavesASleepWhenResumedOrWillingToWakeEarly) {
  int stage = 0;
  const Object thread = NewThread([&](RuntimeObject* self) {
    // The last argument says whether the sleep may end early. This one does while the main thread
    // merely yields; the next holds out until ThreadResume.
    ThreadSleep(self, kForever, true);
    stage = 1;
    ThreadSleep(self, kForever, false);
    stage = 2;
  });
  threadRun(thread);
  for (int i = 0; i < 20; ++i) YieldToNextThread();
  EXPECT_EQ(stage, 1);
  EXPECT_EQ(ThreadGetState(thread), kVellThreadSleeping);
  ThreadResume(thread);
  Join(thread);
  EXPECT_EQ(stage, 2);
}

TEST(Thread, EndsWhenKilledWhateverItIsDoing) {
  const std::function<void(RuntimeObject*)> kActivities[] = {
      [](RuntimeObject*) { YieldToNextThread(); },
      [](RuntimeObject*) { RuntimeBackgroundTask(); },
      [](RuntimeObject* self) { ThreadSleep(self, kForever, false); },
      ThreadSuspend,
  };
  for (const int32_t type : {kVellCooperative, kVellPreemptive}) {
    for (const auto& activity : kActivities) {
      const Object thread = NewThread(
          [&](RuntimeObject* self) {
            while (!IsRaising()) activity(self);
            EXPECT_RAISED("ThreadEndException", "");
            Thread_SetType(self, kVellCooperative);
            // Takes whatever the change of type may have left pending, so that the run ends with
            // no exception.
            Own(RuntimeTakeCurrentException());
          },
          type);
      threadRun(thread);
      ThreadKill(thread);
      // Nothing yields in between, so ThreadKill itself must wait until the thread has ended.
      EXPECT_EQ(ThreadGetState(thread), kVellThreadNotRunning);
    }
  }
}

TEST(Thread, CanKillItselfAndItsKiller) {
  Join(StartThread([] {
    ThreadKill(Own(QUIMGetCurrentThread()));
    EXPECT_RAISED("ThreadEndException");
  }));

  // Declared ahead of the victim, whose lambda refers to it, and filled in before either thread
  // runs.
  Object killer;
  const Object victim = NewThread([&](RuntimeObject* self) {
    ThreadSuspend(self);
    // The killer is still waiting for this thread to end, so each now kills the other. Neither may
    // wait forever.
    ThreadKill(killer);
    EXPECT_RAISED("ThreadEndException");
  });
  killer = NewThread([&](RuntimeObject*) {
    ThreadKill(victim);
    EXPECT_RAISED("ThreadEndException");
  });
  threadRun(victim);
  threadRun(killer);
  Join(victim);
  Join(killer);
}

TEST(Thread, MeetsAKillEvenWhenNobodyElseWantsTheBaton) {
  const Object done = New("Semaphore");
  Semaphore_Signal(done);
  std::atomic<bool> isAlone = false;
  const Object victim = NewThread([&](RuntimeObject* self) {
    ThreadSuspend(self);
    // By now the main thread waits for the semaphore and the killer is preemptive, so no other
    // thread asks for the baton. The yield must notice the kill even so.
    for (isAlone = true; !IsRaising();) YieldToNextThread();
    EXPECT_RAISED("ThreadEndException");
  });
  threadRun(victim);
  const Object killer = StartThread(
      [&] {
        while (!isAlone) std::this_thread::yield();
        ThreadKill(victim);
        semaphore_release(done);
      },
      kVellPreemptive);
  ThreadResume(victim);
  Semaphore_Signal(done);
  Join(killer);
}

TEST(Thread, StaysAliveUntilItsRunEnds) {
  bool mayEnd = false;
  // The Object from StartThread is gone after this statement. Only the run itself keeps the thread
  // alive from here on.
  const Object weak = Own(WeakRef_Create(StartThread([&] { YieldUntil([&] { return mayEnd; }); })));
  EXPECT_TRUE(Own(WeakRef_Value(weak)));
  mayEnd = true;
  YieldUntil([&] { return !Own(WeakRef_Value(weak)); });
}

TEST(Thread, IsNotRunningWhenTheSystemRefusesToStartIt) {
  const Object thread = NewThread([](RuntimeObject*) { ADD_FAILURE(); });
  sRefusesThreads = true;
  threadRun(thread);
  sRefusesThreads = false;
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("err == 0"));
  EXPECT_EQ(ThreadGetState(thread), kVellThreadNotRunning);
  // Gives the scheduler the chance to run the thread by mistake, which would reach ADD_FAILURE.
  for (int i = 0; i < 20; ++i) YieldToNextThread();
}

// Gives the depth at which the check raised.
[[gnu::noinline]] int Recurse(int depth) {
  RuntimeStackCheck();
  if (IsRaising()) return depth;
  // The volatile result keeps the compiler from turning the recursion into a loop, which would use
  // no more stack.
  const volatile int reached = Recurse(depth + 1);
  return reached;
}

TEST(Thread, RaisesBeforeItsStackOverflows) {
  const auto depthWithStackOf = [](int64_t size) {
    int depth = 0;
    const Object thread = NewThread([&](RuntimeObject*) {
      depth = Recurse(0);
      EXPECT_RAISED("StackOverflowException", "");
    });
    ThreadSetStackSize(thread, 0, size);
    threadRun(thread);
    Join(thread);
    return depth;
  };
  // One byte could not hold a hundred calls, so passing shows that small sizes are raised to a
  // workable minimum.
  const int shallow = depthWithStackOf(1);
  EXPECT_GT(shallow, 100);
  EXPECT_GT(depthWithStackOf(2'000'000), shallow);
}

TEST(PreemptiveThread, RunsBesideTheMainThreadAndCanSwitchItsType) {
  std::atomic<int> stage = 0;
  const auto spinUntil = [&](int wanted) {
    while (stage != wanted) std::this_thread::yield();
  };
  const Object thread = NewThread([&](RuntimeObject* self) {
    // From here on the thread runs without the baton, so it can spin while the main thread does
    // too.
    Thread_SetType(self, kVellPreemptive);
    spinUntil(1);
    // Nobody resumes the thread, so the call must return by itself for stage 2 to be reached.
    ThreadSleepCurrent(kForever);
    stage = 2;
    Thread_SetType(self, kVellCooperative);
    stage = 3;
  });
  threadRun(thread);
  stage = 1;
  spinUntil(2);
  ThreadDetach(thread);
  EXPECT_EQ(stage, 2) << "it needs the baton to go on";
  Join(thread);
  EXPECT_EQ(stage, 3);
}

TEST(PreemptiveThread, CountsAsSuspendedOnlyOnceItHasParked) {
  std::atomic<bool> mayYield = false;
  const Object thread = StartThread(
      [&] {
        while (!mayYield) std::this_thread::yield();
        YieldToNextThread();
      },
      kVellPreemptive);
  // For a running preemptive thread this is only a request. It parks at its next yield, and until
  // then its state stays Running.
  ThreadSuspend(thread);
  EXPECT_EQ(ThreadGetState(thread), kVellThreadRunning);
  mayYield = true;
  AwaitState(thread, kVellThreadSuspended);
  ThreadResume(thread);
  Join(thread);
}

TEST(PreemptiveThread, NeverRevivesAnObjectThatAnotherIsFreeing) {
  std::atomic<int> releases = 0;
  Define({.name = "Mayfly", .release = [&](RuntimeObject*) { ++releases; }});
  constexpr int kRounds = 5000;
  const Object weak = New("WeakRef");
  const Object reader = StartThread(
      [&] {
        while (releases < kRounds) Own(ResolveWeakRef(weak, 0));
      },
      kVellPreemptive);
  // Each Mayfly dies at the end of its statement, while the reader may be resolving the weak
  // reference to it. A revived object could be released again and push the count past kRounds.
  for (int round = 0; round < kRounds; ++round) RegisterWeakRef(weak, New("Mayfly"));
  Join(reader);
  EXPECT_EQ(releases, kRounds);
}

TEST(PreemptiveThread, PassesTheBatonOnWhenNobodyCanRun) {
  const Object done = New("Semaphore");
  Semaphore_Signal(done);
  const Object idler = NewThread(ThreadSuspend);
  threadRun(idler);
  const Object thread = NewThread([&](RuntimeObject* self) {
    ThreadSleepCurrent(5);
    // The main thread waits for the semaphore and the idler is suspended, so nobody is ready to
    // take the baton. The release that follows must still wake the main thread.
    ThreadDetach(self);
    semaphore_release(done);
  });
  threadRun(thread);
  Semaphore_Signal(done);
  ThreadResume(idler);
  Join(idler);
  Join(thread);
}

}  // namespace
}  // namespace test
