// Threads for tests.
#pragma once

#include <functional>

#include "tests/support/runtime.h"
#include "vell/exception.h"
#include "vell/thread.h"

namespace test {

// The handler holds a copy of run, but what run captures by reference must outlive the thread, so
// join it before those locals go.
inline Object NewThread(std::function<void(RuntimeObject*)> run, int32_t type = kVellCooperative) {
  Object thread = New("Thread");
  AddHandler(thread, "Run", [run](RuntimeObject* self) { run(self); });
  Thread_SetType(thread, type);
  return thread;
}

inline Object StartThread(std::function<void()> run, int32_t type = kVellCooperative) {
  Object thread = NewThread([run](RuntimeObject*) { run(); }, type);
  // A cooperative thread runs up to its first pause before this returns.
  threadRun(thread);
  return thread;
}

// Lets the other threads run until `isDone` agrees.
inline void YieldUntil(const std::function<bool()>& isDone) {
  while (!isDone()) ThreadSleepCurrent(1);
}

// Polls without a time limit, sleeping between looks so that cooperative threads can proceed.
inline void AwaitState(RuntimeObject* thread, int64_t state) {
  YieldUntil([&] { return ThreadGetState(thread) == state; });
}

inline void Join(RuntimeObject* thread) { AwaitState(thread, kVellThreadNotRunning); }

// Only looks: the exception stays pending.
inline bool IsRaising() { return RuntimeGetCurrentException() != nullptr; }

}  // namespace test
