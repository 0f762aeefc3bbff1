// A recursive mutex that the thread holding it can let go of for a while, however often it took
// it: the stub's locks are let go while the program runs code for the environment.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace vell {

class ReleasableMutex {
 public:
  void lock() {
    mMutex.lock();
    Enter();
  }
  bool try_lock() {
    if (!mMutex.try_lock()) return false;
    Enter();
    return true;
  }
  void unlock() {
    if (--mDepth == 0) mOwner.store({}, std::memory_order_relaxed);
    mMutex.unlock();
  }

  // Lets go of the mutex if this thread holds it, and gives how often it did.
  int ReleaseAll() {
    if (mOwner.load(std::memory_order_relaxed) != std::this_thread::get_id()) return 0;
    const int depth = mDepth;
    for (int count = 0; count < depth; ++count) unlock();
    return depth;
  }
  void Reacquire(int depth) {
    for (int count = 0; count < depth; ++count) lock();
  }

 private:
  void Enter() {
    if (mDepth++ == 0) mOwner.store(std::this_thread::get_id(), std::memory_order_relaxed);
  }

  std::recursive_mutex mMutex;
  // Another thread reads it only to learn that it is not the owner.
  std::atomic<std::thread::id> mOwner;
  // The owner's.
  int mDepth = 0;
};

}  // namespace vell
