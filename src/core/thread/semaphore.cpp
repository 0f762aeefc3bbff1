#include <atomic>

#include "base/saturate.h"
#include "core/object/class_decl.h"
#include "core/thread/locking_error.h"
#include "core/thread/scheduler.h"
#include "core/thread/wait_queue.h"
#include "vell/thread.h"

namespace vell {
namespace {

constexpr LockingError kReleasedTooOften{"Called Semaphore.Release too many times.", 0};
constexpr LockingError kBadInitialCount{"Illegal initialCount for the Semaphore.", 1};
constexpr LockingError kWrongKindOfThread{
    "Cannot signal a cooperative Semaphore in a preemptive thread.", 3};

// A counting semaphore. Its counts and waiters are guarded by the SchedulerLock.
class SemaphoreObject {
 public:
  int32_t Type() const { return mType; }
  void SetType(int32_t type) { mType = type; }

  void Reset(int64_t count) {
    const SchedulerLock lock;
    mType = kVellCooperative;
    mMaximum = mCount = count;
  }

  bool AdmitsCaller() const { return IsPreemptive() || !IsOnPreemptiveThread(); }

  bool TrySignal() {
    const SchedulerLock lock;
    return TakeUnit();
  }

  void Signal() {
    SchedulerLock lock;
    if (IsPreemptive()) {
      SignalPreemptively(lock);
    } else if (!TakeUnit()) {
      const auto [wasHandedUnit, wasCutShort] = mCooperativeWaiters.Wait(lock);
      if (wasHandedUnit && wasCutShort) HandUnitOn(lock);
    }
  }

  // False when every unit is there already.
  bool Release() {
    SchedulerLock lock;
    if (IsPreemptive()) {
      mCount = SaturatingAdd<int64_t>(mCount, 1);
      mPreemptiveWaiters.WakeFirst(lock);
      return true;
    }
    if (mCount >= mMaximum) {
      mCount = mMaximum;
      return false;
    }
    YieldToWoken(lock, HandUnitOn(lock));
    return true;
  }

 private:
  bool IsPreemptive() const { return mType == kVellPreemptive; }

  bool TakeUnit() {
    if (mCount < 1) return false;
    --mCount;
    return true;
  }

  // Gives a unit to the first waiter, who is returned, or else back to the semaphore.
  RuntimeThreadImp* HandUnitOn(SchedulerLock& lock) {
    RuntimeThreadImp* waiter = mCooperativeWaiters.WakeFirst(lock);
    if (!waiter && mCount < mMaximum) ++mCount;
    return waiter;
  }

  void SignalPreemptively(SchedulerLock& lock) {
    while (!TakeUnit()) {
      if (!mPreemptiveWaiters.WaitWithoutYielding(lock).wasCutShort) continue;
      mPreemptiveWaiters.WakeFirst(lock);  // In case the last release was meant for the caller.
      return;
    }
  }

  std::atomic<int32_t> mType = kVellCooperative;
  int64_t mMaximum = 0;
  int64_t mCount = 0;
  WaitQueue mCooperativeWaiters;
  WaitQueue mPreemptiveWaiters;
};

ClassDecl<SemaphoreObject> SemaphoreClass("Semaphore");

// Null, with the exception pending, when the calling thread may not take units from it.
SemaphoreObject* SemaphoreToSignal(RuntimeObject* self) {
  SemaphoreObject* semaphore = SemaphoreClass.GetData(self);
  if (!semaphore || semaphore->AdmitsCaller()) return semaphore;
  kWrongKindOfThread.Raise();
  return nullptr;
}

}  // namespace
}  // namespace vell

using namespace vell;

void SemaphoreInitializer(RuntimeObject* self) { Semaphore_Constructor(self, 1); }

// The waiters go with the data, and none is left by then: each holds a reference.
void SemaphoreFinalizer(RuntimeObject*) {}

void Semaphore_Constructor(RuntimeObject* self, int64_t initialCount) {
  SemaphoreObject* semaphore = SemaphoreClass.GetData(self);
  if (!semaphore) return;
  if (initialCount < 1) return kBadInitialCount.Raise();
  semaphore->Reset(initialCount);
}

int32_t Semaphore_GetType(RuntimeObject* self) {
  const SemaphoreObject* semaphore = SemaphoreClass.GetData(self);
  return semaphore ? semaphore->Type() : 0;
}

void Semaphore_SetType(RuntimeObject* self, int32_t type) {
  if (SemaphoreObject* semaphore = SemaphoreClass.GetData(self)) semaphore->SetType(type);
}

void Semaphore_Signal(RuntimeObject* self) {
  const ObjectHandle keepAlive(self);
  if (SemaphoreObject* semaphore = SemaphoreToSignal(self)) semaphore->Signal();
}

bool Semaphore_TrySignal(RuntimeObject* self) {
  SemaphoreObject* semaphore = SemaphoreToSignal(self);
  return semaphore && semaphore->TrySignal();
}

void semaphore_release(RuntimeObject* self) {
  SemaphoreObject* semaphore = SemaphoreClass.GetData(self);
  if (semaphore && !semaphore->Release()) kReleasedTooOften.Raise();
}
