/*
 * Implements a recursive lock in two flavours, of which the section's type selects one for each
 * call. Cooperative entry queues, and leaving hands the lock straight to the first waiter.
 * Preemptive entry tries again and again: cooperative callers poll while yielding, others sleep
 * until a leave wakes them. Owner and count change under a SchedulerLock, and errors are raised
 * outside it.
 */
#include "core/thread/critical_section.h"

#include "core/thread/locking_error.h"
#include "core/thread/scheduler.h"

namespace vell {

ClassDecl<CriticalSectionObject> CriticalSectionClass("CriticalSection");

// Two entries by one thread take the count to 2, and two Leaves bring it back to 0. mOwner keeps
// its old value then, so IsHeldBy tests the count as well.
bool RecursiveLock::TryEnter(const RuntimeThreadImp& thread) {
  if (!IsFree() && !IsHeldBy(thread)) return false;
  mOwner = thread.serial;
  ++mCount;
  return true;
}

namespace {

constexpr LockingError kNotTheOwner{
    "The thread which Entered the CriticalSection must be the thread to Leave the CriticalSection",
    2};
constexpr LockingError kCannotEnter{
    "Cannot enter a cooperative CriticalSection in a preemptive thread.", 3};
constexpr LockingError kCannotLeave{
    "Cannot leave a cooperative CriticalSection in a preemptive thread.", 3};

// The lock that a CriticalSection's type selects, for the length of one call.
class SelectedLock {
 public:
  // Selects none, and raises `refusal`, when the calling thread may not use that lock.
  SelectedLock(RuntimeObject* self, const LockingError& refusal) : mKeepAlive(self) {
    CriticalSectionObject* section = CriticalSectionClass.GetData(self);
    if (!section) return;
    // The type is read once per call, so a thread must leave under the type it entered with; the
    // other type's lock does not know it.
    mIsPreemptive = section->type == kVellPreemptive;
    if (mIsPreemptive) {
      mSection = &section->preemptive;
    } else if (IsOnPreemptiveThread()) {
      refusal.Raise();
    } else {
      mSection = &section->cooperative;
    }
  }

  explicit operator bool() const { return mSection != nullptr; }

  bool TryEnter() {
    const SchedulerLock lock;
    return mSection->TryEnter(lock.Caller());
  }

  void Enter() {
    SchedulerLock lock;
    if (!mIsPreemptive) {
      EnterInTurn(lock);
    } else if (lock.Caller().IsCooperative()) {
      // Polls instead of sleeping, so the other cooperative threads go on running, perhaps the
      // holder among them.
      lock.YieldUntil([&] { return mSection->TryEnter(lock.Caller()); });
    } else {
      EnterWithoutYielding(lock);
    }
  }

  // False when the caller does not hold the lock.
  bool Leave() {
    SchedulerLock lock;
    if (!mSection->IsHeldBy(lock.Caller())) return false;
    if (!mSection->Leave()) return true;
    if (mIsPreemptive) {
      mSection->Waiters().WakeFirst(lock);
    } else {
      YieldToWoken(lock, HandToFirstWaiter(lock));
    }
    return true;
  }

 private:
  void EnterInTurn(SchedulerLock& lock) {
    if (mSection->TryEnter(lock.Caller())) return;
    const auto [wasHandedLock, wasCutShort] = mSection->Waiters().Wait(lock);
    if (!wasHandedLock || !wasCutShort) return;
    // The caller was given the lock, but its wait was cut short. It must pass the lock on, or
    // later waiters would wait for a thread that never went in.
    mSection->Leave();
    HandToFirstWaiter(lock);
  }

  void EnterWithoutYielding(SchedulerLock& lock) {
    while (!mSection->TryEnter(lock.Caller())) {
      if (!mSection->Waiters().WaitWithoutYielding(lock).wasCutShort) continue;
      mSection->Waiters().WakeFirst(lock);  // In case the last leave was meant for the caller.
      return;
    }
  }

  RuntimeThreadImp* HandToFirstWaiter(SchedulerLock& lock) {
    RuntimeThreadImp* waiter = mSection->Waiters().WakeFirst(lock);
    // The lock is free here, so this succeeds and sets the waiter's count to 1. No other thread
    // can get in between, as the mutex is held throughout.
    if (waiter) mSection->TryEnter(*waiter);
    return waiter;
  }

  ObjectHandle mKeepAlive;
  RecursiveLock* mSection = nullptr;
  bool mIsPreemptive = false;
};

}  // namespace
}  // namespace vell

using namespace vell;

// The declaration constructs and destroys all that a CriticalSection has.
void CriticalSectionInitializer(RuntimeObject*) {}
void CriticalSectionFinalizer(RuntimeObject*) {}

int32_t CriticalSection_GetType(RuntimeObject* self) {
  const CriticalSectionObject* section = CriticalSectionClass.GetData(self);
  return section ? section->type.load() : 0;
}

void CriticalSection_SetType(RuntimeObject* self, int32_t type) {
  if (CriticalSectionObject* section = CriticalSectionClass.GetData(self)) section->type = type;
}

void criticalsection_enter(RuntimeObject* self) {
  if (SelectedLock section{self, kCannotEnter}) section.Enter();
}

bool CriticalSection_TryEnter(RuntimeObject* self) {
  SelectedLock section(self, kCannotEnter);
  return section && section.TryEnter();
}

void criticalsection_leave(RuntimeObject* self) {
  SelectedLock section(self, kCannotLeave);
  // Leave has ended its SchedulerLock by now, so raising is allowed.
  if (section && !section.Leave()) kNotTheOwner.Raise();
}
