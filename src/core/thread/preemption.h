// Cooperative threads run one at a time and need no locks. Shared state is therefore guarded only
// while some language thread runs outside the scheduler.
#pragma once

#include <atomic>
#include <mutex>

namespace vell {

// Written by the thread module alone: a thread is counted before it starts to run freely.
inline std::atomic<int> gPreemptiveThreadCount;

inline bool PreemptiveThreadsRunning() {
  return gPreemptiveThreadCount.load(std::memory_order_acquire) > 0;
}

// Holds the mutex for a scope, if preemptive threads exist as the scope begins.
template <typename Mutex>
class [[nodiscard]] PreemptionGuard {
 public:
  explicit PreemptionGuard(Mutex& mutex) : mLock(mutex, std::defer_lock) {
    if (PreemptiveThreadsRunning()) mLock.lock();
  }

 private:
  std::unique_lock<Mutex> mLock;
};

}  // namespace vell
