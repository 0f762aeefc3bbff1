/*
 * Queues waiting threads in order of arrival, as pointers to Waiter objects that live on those
 * threads' own stacks. WakeFirst unlinks the first and marks it, and the wait that owns it reports
 * the mark once it resumes.
 */
#include "core/thread/wait_queue.h"

namespace vell {

WaitQueue::Outcome WaitQueue::Wait(SchedulerLock& lock,
                                   std::optional<std::chrono::milliseconds> timeLimit) {
  Waiter waiter{lock.Caller()};
  waiter.thread.isBlocked = true;
  // A deadline left from an earlier wait would otherwise end this one early.
  waiter.thread.retryTime.reset();
  if (timeLimit) {
    waiter.thread.retryTime = SchedulerClock::now() + *timeLimit;
    lock.Notify(waiter.thread);
  }
  mWaiters.push_back(&waiter);
  const bool completed = lock.Yield();
  // Does nothing after WakeFirst, which has already unlinked the waiter; after any other end it
  // keeps a dangling pointer out of the queue.
  mWaiters.remove(&waiter);
  return {waiter.wasWoken, !completed};
}

WaitQueue::Outcome WaitQueue::WaitWithoutYielding(SchedulerLock& lock) {
  Waiter waiter{lock.Caller()};
  mWaiters.push_back(&waiter);
  const bool completed = lock.WaitWithoutYielding([&] { return waiter.wasWoken; });
  mWaiters.remove(&waiter);
  return {waiter.wasWoken, !completed};
}

RuntimeThreadImp* WaitQueue::WakeFirst(SchedulerLock& lock) {
  if (mWaiters.empty()) return nullptr;
  Waiter& first = *mWaiters.front();
  mWaiters.pop_front();
  first.wasWoken = true;
  first.thread.isBlocked = false;
  lock.Notify(first.thread);
  return &first.thread;
}

void YieldToWoken(SchedulerLock& lock, const RuntimeThreadImp* woken) {
  if (woken && !woken->isSuspended) lock.Yield();
}

}  // namespace vell
