#include <chrono>
#include <optional>

#include "core/thread/critical_section.h"
#include "core/thread/lock_file.h"
#include "core/thread/locking_error.h"

namespace vell {
namespace {

constexpr LockingError kNoLockFile{"The lock file of the Mutex cannot be opened.", 0};
constexpr LockingError kNotTheOwner{
    "The thread which Signaled the Mutex must be the thread to Release the Mutex", 3};

// Nothing tells this process when another one unlocks the file.
constexpr std::chrono::milliseconds kRetryInterval{250};

// A recursive lock that holds a lock file for as long as any thread holds it. It takes no notice of
// the CriticalSection's type.
class MutexObject : public CriticalSectionObject {
 public:
  using Attempt = LockFile::Attempt;

  void SetLockFile(std::optional<LockFile> file) {
    const SchedulerLock lock;
    if (mLockFile) mLockFile->Discard();
    mLockFile = std::move(file);
  }

  bool TryLock() {
    const SchedulerLock lock;
    return TryLock(lock.Caller()) == Attempt::kAcquired;
  }

  // False when the lock can never be had.
  bool Lock() {
    SchedulerLock lock;
    while (true) {
      const Attempt attempt = TryLock(lock.Caller());
      if (attempt != Attempt::kHeldElsewhere) return attempt == Attempt::kAcquired;
      const auto [wasWoken, wasCutShort] = cooperative.Waiters().Wait(lock, kRetryInterval);
      if (!wasCutShort) continue;
      if (wasWoken) cooperative.Waiters().WakeFirst(lock);
      return true;
    }
  }

  // False when the caller does not hold the lock.
  bool Unlock() {
    SchedulerLock lock;
    if (!cooperative.IsHeldBy(lock.Caller())) return false;
    if (!cooperative.Leave()) return true;
    if (mLockFile) mLockFile->Release();
    YieldToWoken(lock, cooperative.Waiters().WakeFirst(lock));
    return true;
  }

 private:
  Attempt TryLock(const RuntimeThreadImp& caller) {
    if (cooperative.IsFree()) {
      const Attempt attempt = mLockFile ? mLockFile->TryAcquire() : Attempt::kFailed;
      if (attempt != Attempt::kAcquired) return attempt;
    }
    return cooperative.TryEnter(caller) ? Attempt::kAcquired : Attempt::kHeldElsewhere;
  }

  std::optional<LockFile> mLockFile;
};

ClassDecl<MutexObject> MutexClass("Mutex", &CriticalSectionClass);

}  // namespace
}  // namespace vell

using namespace vell;

// A new Mutex is free and has no lock file, as its declaration constructs it.
void MutexInitializer(RuntimeObject*) {}

void MutexFinalizer(RuntimeObject* self) {
  if (MutexObject* mutex = MutexClass.GetData(self)) mutex->SetLockFile(std::nullopt);
}

void MutexContructor(RuntimeObject* self, stringStorage* name) {
  MutexObject* mutex = MutexClass.GetData(self);
  if (!mutex) return;
  const std::string fileName = string(name).ToStdString();
  if (!LockFile::IsValidName(fileName)) {
    RaiseExceptionWithMessage(
        UnsupportedFormatExceptionClass,
        "Invalid Mutex name (contains path separators or exceeds maximum allowed length)");
    return;
  }
  mutex->SetLockFile(LockFile::Create(fileName));
}

void MutexLock(RuntimeObject* self) {
  const ObjectHandle keepAlive(self);
  MutexObject* mutex = MutexClass.GetData(self);
  if (mutex && !mutex->Lock()) kNoLockFile.Raise();
}

bool MutexTryLock(RuntimeObject* self) {
  MutexObject* mutex = MutexClass.GetData(self);
  return mutex && mutex->TryLock();
}

void MutexUnlock(RuntimeObject* self) {
  MutexObject* mutex = MutexClass.GetData(self);
  if (mutex && !mutex->Unlock()) kNotTheOwner.Raise();
}
