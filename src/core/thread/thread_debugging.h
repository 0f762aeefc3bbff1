#pragma once

// What a debugger and a plug-in host need of the threads.

#include <cstdint>
#include <vector>

#include "core/exception/stack_crawl.h"
#include "core/object/handle.h"

namespace vell {

struct RuntimeThreadImp;

// A thread as it was when asked for.
struct ThreadSnapshot {
  const RuntimeThreadImp* id;
  ObjectHandle object;  // Nil for the main thread.
  StackBounds stack;
  MachineContext context;  // From when it last gave up the baton, or last saved it.
  WalkFrom contextWalk;
  int64_t state;  // A ThreadState of vell/thread.h.
};

// The records of the calling thread and of the main thread, which stay while the thread lives.
const RuntimeThreadImp* CurrentThreadId();
const RuntimeThreadImp* MainThreadId();

// Newest first.
std::vector<ThreadSnapshot> SnapshotThreads();

// For a debugger's table of functions: how many of the language's Thread objects are running, and
// the one at a position among them, newest first, with a reference for the caller or Nil.
int64_t DebuggerThreadCount();
RuntimeObject* DebuggerThreadLookup(uint64_t unused, int64_t index);

void SaveCurrentThreadContext(const MachineContext& context, WalkFrom from = WalkFrom::kInnermost);

// For as long as a debugger holds the calling thread stopped, killing the thread does not wait for
// it to end: it ends at its next yield once it runs on.
void SetCurrentThreadHeldByDebugger(bool held);

// Whether a debugger stops at the calling thread's exceptions. A new thread takes the default.
void SetThreadBreakOnExceptions(bool breaks);
bool ThreadBreakOnExceptions();
void SetDefaultBreakOnExceptions(bool breaks);
bool DefaultBreakOnExceptions();

// Takes the calling thread out of the scheduler for native work, during which it must stay away
// from the run time. Null when nothing was done; otherwise the result is for attaching it again.
RuntimeThreadImp* UnsafeDetachCurrentThread();
void UnsafeAttachCurrentThread(RuntimeThreadImp* record);

}  // namespace vell
