/*
 * Checks that a Mutex made with a name shuts out other processes, other Mutex objects of that name
 * and other threads, by way of a lock on a file of the same name in /tmp. The fixture supplies the
 * name and removes the file. For the view from outside, a peer program obeys commands sent through
 * Tell, while runtime threads compete from within.
 */
#include <unistd.h>

#include <filesystem>

#include "tests/core/thread/threads.h"
#include "tests/support/process.h"

namespace test {
namespace {

namespace fs = std::filesystem;

class ThreadMutex : public testing::Test {
 protected:
  // Removes a symbolic link itself, not its target, and accepts that the file may be gone already.
  void TearDown() override { fs::remove(mPath); }

  Object NewMutex(std::string_view name) {
    Object mutex = New("Mutex");
    MutexContructor(mutex, Str(name));
    return mutex;
  }

  // The process id keeps test programs that run at the same time off each other's file. mPath is
  // built from this member, so it has to stay declared after it.
  const std::string mName = "vell-mutex-" + std::to_string(getpid());
  const std::string mPath = "/tmp/" + mName;
};

std::string Tell(ChildProcess& peer, const std::string& command) {
  peer.Write(command + "\n");
  return peer.ReadLine();
}

TEST_F(ThreadMutex, IsSharedBetweenProcesses) {
  ChildProcess first(OurProgram("mutex_peer", {mName}));
  ASSERT_EQ(Tell(first, "lock"), "done");

  const Object mutex = NewMutex(mName);
  bool hasLock = false;
  const Object second = NewThread([&](RuntimeObject* self) {
    MutexLock(mutex);
    hasLock = true;
    // Parks while holding the lock, so that the checks below meet a holder that stays put until
    // ThreadResume.
    ThreadSuspend(self);
    MutexUnlock(mutex);
  });
  threadRun(second);
  EXPECT_EQ(ThreadGetState(second), kVellThreadWaiting);
  Tell(first, "unlock");
  YieldUntil([&] { return hasLock; });

  first.CloseInput();
  EXPECT_EQ(first.Wait(), 0);
  ChildProcess third(OurProgram("mutex_peer", {mName}));
  EXPECT_EQ(Tell(third, "try"), "busy");
  // With --nonblock, flock exits with 1 when another holds the lock, which shows that the mutex is
  // a plain flock on mPath.
  EXPECT_EQ(RunProgram({"flock", "--nonblock", mPath, "true"}).status, 1);
  ThreadResume(second);
  Join(second);
  EXPECT_EQ(Tell(third, "try"), "done");
}

TEST_F(ThreadMutex, IsRecursiveAndExcludesAnotherObjectOfItsName) {
  const Object mutex = NewMutex(mName);
  const Object twin = NewMutex(mName);
  MutexLock(mutex);
  EXPECT_TRUE(MutexTryLock(mutex));
  MutexUnlock(mutex);
  // Two locks and one unlock leave the mutex held once, so its twin is still shut out.
  EXPECT_FALSE(MutexTryLock(twin));
  MutexUnlock(twin);
  EXPECT_RAISED("IllegalLockingException",
                "The thread which Signaled the Mutex must be the thread to Release the Mutex", 3);
  MutexUnlock(mutex);
  EXPECT_TRUE(MutexTryLock(twin));

  const Object unnamed[] = {NewMutex(""), NewMutex("")};
  for (const Object& each : unnamed) EXPECT_TRUE(MutexTryLock(each));
}

TEST_F(ThreadMutex, ExcludesThreadsOfEitherTypeAndLetsAWaiterBeKilled) {
  const Object mutex = NewMutex(mName);
  int total = 0;
  const auto count = [&] {
    for (int i = 0; i < 100; ++i) {
      MutexLock(mutex);
      ++total;
      MutexUnlock(mutex);
    }
  };
  MutexLock(mutex);
  const Object doomed = StartThread([&] {
    MutexLock(mutex);
    EXPECT_RAISED("ThreadEndException");
  });
  const Object threads[] = {StartThread(count, kVellPreemptive),
                            StartThread(count, kVellPreemptive), StartThread(count)};
  // The kill has to pull the thread out of its wait for a lock that the main thread still holds.
  ThreadKill(doomed);
  EXPECT_EQ(total, 0);
  MutexUnlock(mutex);
  for (const Object& thread : threads) Join(thread);
  // Three threads add 100 each. Nothing but the mutex guards total, so a lapse in exclusion could
  // lose some of the 300.
  EXPECT_EQ(total, 300);
}

TEST_F(ThreadMutex, RefusesNamesThatAreNoPlainFileNames) {
  using namespace std::string_literals;
  // The s suffix keeps all three characters of "a\0b", where a plain literal would end at the
  // null. 256 letters are one more than a Linux file name may have.
  for (const std::string& name :
       {"a/b"s, "a:b"s, "~a"s, "a`b"s, "."s, ".."s, "a\0b"s, std::string(256, 'a')}) {
    const Object mutex = NewMutex(name);
    EXPECT_RAISED(
        "UnsupportedFormatException",
        "Invalid Mutex name (contains path separators or exceeds maximum allowed length)");
    EXPECT_FALSE(MutexTryLock(mutex));
    MutexLock(mutex);
    EXPECT_RAISED("IllegalLockingException");
  }
}

TEST_F(ThreadMutex, DeletesOnlyItsOwnEmptyFileAndMakesItAgain) {
  const Object survivor = NewMutex(mName);
  // This second mutex dies at the end of the statement and takes the file with it, though the
  // survivor still uses the name.
  NewMutex(mName);
  EXPECT_FALSE(fs::exists(mPath));
  EXPECT_TRUE(MutexTryLock(survivor));
  MutexUnlock(survivor);

  WriteFile(mPath, "precious");
  EXPECT_TRUE(MutexTryLock(NewMutex(mName)));
  EXPECT_EQ(ReadFile(mPath), "precious");

  fs::remove(mPath);
  // The link points at a file that does not exist. Locking must fail rather than follow the link
  // and create that file.
  fs::create_symlink(TemporaryPath("victim"), mPath);
  EXPECT_FALSE(MutexTryLock(NewMutex(mName)));
  EXPECT_FALSE(fs::exists(TemporaryPath("victim")));
}

}  // namespace
}  // namespace test
