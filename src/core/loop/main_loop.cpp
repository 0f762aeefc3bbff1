#include "core/loop/main_loop.h"

#include <glib.h>

#include <atomic>
#include <utility>

#include "base/check.h"
#include "base/fast_thread_local.h"
#include "core/exception/raise.h"
#include "core/loop/application.h"
#include "core/loop/loop_hooks.h"
#include "core/loop/ticks.h"
#include "core/object/code.h"
#include "core/thread/scheduler.h"
#include "vell/application.h"
#include "vell/thread.h"

namespace vell {
namespace {

std::atomic<bool> sQuitRequested;

}  // namespace

void RunMainLoopStep(Blocking blocking) {
  if (!IsOnMainThread()) return ThreadYield();
  const bool wasInContextualClick = std::exchange(gInContextualClick, false);
  const bool wasHandingOver = std::exchange(gIsHandingOverLoopExceptions, false);
  gRunLoopPass(blocking);
  gIsHandingOverLoopExceptions = wasHandingOver;
  gInContextualClick = wasInContextualClick;
}

bool CallFunctionWithExceptionHandling(void (*function)()) {
  using Wrapper = void(RuntimeObject*, void (*)());
  if (!VELL_CHECK_AS(gApp, "whichObject") || !VELL_CHECK(function)) return false;
  static Wrapper* const sWrapper =
      CodeAs<Wrapper>(FindMethodByName(gApp, "_CallFunctionWithExceptionHandling"));
  if (!VELL_CHECK_AS(sWrapper, "fp")) return false;
  sWrapper(gApp, function);
  return true;
}

bool MainLoopQuitRequested() { return sQuitRequested; }

void RequestMainLoopQuit() {
  sQuitRequested = true;
  // A thread may ask while the loop waits for an event.
  g_main_context_wakeup(nullptr);
}

void QuitApplication() {
  // Once the quit is decided, a second answer could change nothing, so nobody is asked again.
  if (!MainLoopQuitRequested() && !gConfirmQuit()) return;
  if (!IsInUnhandledExceptionEvent()) RaiseFrameworkException(EndExceptionClass);
  RequestMainLoopQuit();
}

}  // namespace vell

using namespace vell;

void AddMainLoopHook(RuntimeCode) {}

void Drov_ApplicationQuit(int64_t) { QuitApplication(); }

void RuntimeDoEvents(RuntimeObject*, int64_t milliseconds) {
  RunMainLoopStep(Blocking::kNo);
  if (milliseconds >= 0) ThreadSleepCurrent(milliseconds);
}

void RuntimeBackgroundTask() {
  // Each thread counts for itself, or a busy preemptive one would take every tick from the others.
  VELL_FAST_THREAD_LOCAL int64_t tLastTick = 0;
  if (CoarseTickCount() == tLastTick) return;
  ThreadYield();
  gServeDebugger();
  tLastTick = CoarseTickCount();
}
