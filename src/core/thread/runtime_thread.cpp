/*
 * Turns a thread's wait fields into the moment it can next run, which is what choosing a thread
 * and timing an idle wait depend on.
 */
#include "core/thread/runtime_thread.h"

#include <algorithm>
#include <atomic>

namespace vell {
namespace {

std::atomic<uint64_t> sLastSerial;

}  // namespace

RuntimeThreadImp::RuntimeThreadImp(ThreadMode initialMode)
    : serial(++sLastSerial), mode(initialMode) {}

// The later of the two times counts: a sleeper due in 50 ms that is also blocked with a retry in
// 250 ms is ready in 250. With no wait at all the result is the clock's epoch, long past.
std::optional<SchedulerClock::time_point> RuntimeThreadImp::ReadyTime() const {
  if (isSuspended || (isBlocked && !retryTime)) return std::nullopt;
  constexpr SchedulerClock::time_point kAlways;
  return std::max(wakeTime.value_or(kAlways), isBlocked ? *retryTime : kAlways);
}

bool RuntimeThreadImp::IsReady(SchedulerClock::time_point now) const {
  const auto readyTime = ReadyTime();
  return readyTime && *readyTime <= now;
}

// A leftover retryTime has no effect, as ReadyTime reads it only while isBlocked is set.
void RuntimeThreadImp::EndAllWaits() {
  wakeTime.reset();
  isSuspended = false;
  isBlocked = false;
}

std::optional<SchedulerClock::time_point> EarliestReadyTime(const ThreadList& threads,
                                                            const RuntimeThreadImp* except) {
  std::optional<SchedulerClock::time_point> earliest;
  for (const auto& thread : threads) {
    if (thread.get() == except || !thread->IsCooperative()) continue;
    const auto readyTime = thread->ReadyTime();
    if (readyTime && (!earliest || *readyTime < *earliest)) earliest = readyTime;
  }
  return earliest;
}

}  // namespace vell
