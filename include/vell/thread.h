// Thread, Semaphore, CriticalSection and Mutex.
//
// Of the cooperative threads, the main thread among them, one runs at a time; the others get their
// turns when it yields, sleeps or waits for a lock. A preemptive thread runs in parallel. A thread
// that is killed comes back from its next yield or wait with a ThreadEndException pending, and
// without the lock that it waited for.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// The type of a Thread, a Semaphore or a CriticalSection.
enum { kVellCooperative = 0, kVellPreemptive = 1 };

enum {
  kVellThreadRunning = 0,
  kVellThreadWaiting = 1,
  kVellThreadSuspended = 2,
  kVellThreadSleeping = 3,
  kVellThreadNotRunning = 4
};

// Thread.

VELL_API void ThreadInitializer(RuntimeObject* self);
// Starts the Run event on a new thread and yields. The Thread is kept alive until that ends.
VELL_API void threadRun(RuntimeObject* self);
// Returns when the thread has ended. A thread that kills itself gets a ThreadEndException.
VELL_API void ThreadKill(RuntimeObject* self);
// Suspensions do not add up: one Resume ends them, and a sleep too.
VELL_API void ThreadSuspend(RuntimeObject* self);
VELL_API void ThreadResume(RuntimeObject* self);
// With `wakeEarly` the sleep ends as soon as the thread has a turn. A preemptive thread can put
// only itself to sleep.
VELL_API void ThreadSleep(RuntimeObject* self, int64_t milliseconds, bool wakeEarly);
// The number of turns in each cycle; 5 at first. Values below 1 are ignored.
VELL_API int32_t ThreadGetPriority(RuntimeObject* self);
VELL_API void ThreadSetPriority(RuntimeObject* self, uint32_t parameter, int64_t priority);
// In bytes. Setting it on a running thread raises a ThreadAlreadyRunningException.
VELL_API int64_t ThreadGetStackSize(RuntimeObject* self, uint32_t parameter);
VELL_API void ThreadSetStackSize(RuntimeObject* self, uint32_t parameter, int64_t size);
VELL_API stringStorage* ThreadGetDebugIdentifier(RuntimeObject* self);
VELL_API void ThreadSetDebugIdentifier(RuntimeObject* self, stringStorage* identifier);
VELL_API int64_t ThreadGetState(RuntimeObject* self);
// 0 while the thread is not running.
VELL_API int64_t ThreadGetID(RuntimeObject* self, uint32_t parameter);
// A running thread switches at once when it sets its own type.
VELL_API int32_t Thread_GetType(RuntimeObject* self);
VELL_API void Thread_SetType(RuntimeObject* self, int32_t type);
// Leave and rejoin the scheduler. They do nothing unless `self` is the calling thread.
VELL_API void ThreadDetach(RuntimeObject* self);
VELL_API void ThreadReattach(RuntimeObject* self);

// The calling thread.

// Nil on the main thread.
VELL_API RuntimeObject* QUIMGetCurrentThread(void);
VELL_API void YieldToNextThread(void);
// Does nothing on a preemptive thread.
VELL_API void ThreadSleepCurrent(int64_t milliseconds);
// Both are false on a thread that the run time did not start.
VELL_API bool IsVellThread(void);
VELL_API bool IsVellMainThread(void);
// Raises a StackOverflowException when a cooperative thread has under a tenth of its stack left.
VELL_API void RuntimeStackCheck(void);

// Semaphore. Every refusal of the three locks is an IllegalLockingException.

VELL_API void SemaphoreInitializer(RuntimeObject* self);
VELL_API void SemaphoreFinalizer(RuntimeObject* self);
// Also sets the type back to cooperative.
VELL_API void Semaphore_Constructor(RuntimeObject* self, int64_t initialCount);
VELL_API int32_t Semaphore_GetType(RuntimeObject* self);
VELL_API void Semaphore_SetType(RuntimeObject* self, int32_t type);
// Takes a unit. While a cooperative thread waits for a preemptive Semaphore, no other cooperative
// thread runs.
VELL_API void Semaphore_Signal(RuntimeObject* self);
VELL_API bool Semaphore_TrySignal(RuntimeObject* self);
// Only a preemptive Semaphore can be released beyond its initial count.
VELL_API void semaphore_release(RuntimeObject* self);

// CriticalSection: its owner may enter it again, and leaves it as often as it entered.

VELL_API void CriticalSectionInitializer(RuntimeObject* self);
VELL_API void CriticalSectionFinalizer(RuntimeObject* self);
VELL_API int32_t CriticalSection_GetType(RuntimeObject* self);
VELL_API void CriticalSection_SetType(RuntimeObject* self, int32_t type);
VELL_API void criticalsection_enter(RuntimeObject* self);
VELL_API bool CriticalSection_TryEnter(RuntimeObject* self);
VELL_API void criticalsection_leave(RuntimeObject* self);

// Mutex: a CriticalSection that processes share through a locked file in /tmp.

VELL_API void MutexInitializer(RuntimeObject* self);
VELL_API void MutexFinalizer(RuntimeObject* self);
// Without a name the Mutex is private. A name that is no plain file name raises an
// UnsupportedFormatException.
VELL_API void MutexContructor(RuntimeObject* self, stringStorage* name);
VELL_API void MutexLock(RuntimeObject* self);
VELL_API bool MutexTryLock(RuntimeObject* self);
VELL_API void MutexUnlock(RuntimeObject* self);

VELL_END_DECLS
