#pragma once

// The main loop as the layers below host/app see it.

#include "base/scoped_flag.h"
#include "core/exception/raise.h"

namespace vell {

// Whether a pass waits for an event when none is pending.
enum class Blocking : bool { kNo, kYes };

// One turn of a nested loop: a pass on the main thread, a yield on any other. An exception that a
// handler raises in the pass is left pending for the caller.
void RunMainLoopStep(Blocking blocking);

// Calls `function` through the application's own wrapper, which reports an exception that the
// function leaves pending. False, after a report, when the application has no wrapper.
bool CallFunctionWithExceptionHandling(void (*function)());

// Set while a dialog is up that stays up whatever is raised behind it (RunStandingDialog). A turn
// of the main loop that is nested in one of its handlers clears it again, since it leaves what its
// handlers raise to its own caller.
inline bool gIsHandingOverLoopExceptions = false;

// Runs a handler that a turn of the loop dispatches after others, such as a timer's action, which
// would take what an earlier one left pending for its own: it starts with nothing pending. After it
// what it raised is pending, for the caller of the turn, and what was pending before has gone to
// the application's unhandled-exception handling, since only one can wait; else what was pending
// before is pending again. Behind a dialog both go to the application at once.
template <typename Function>
void CallAsNextHandler(Function&& function) {
  if (gIsHandingOverLoopExceptions) {
    HandOverPendingException();
    function();
    return HandOverPendingException();
  }
  const ObjectHandle earlier = TakePendingException();
  function();
  if (!earlier) return;
  if (const ObjectHandle raised = TakePendingException()) {
    RuntimeUnhandledException(earlier.Get());
    RuntimeReraiseException(raised.Get());
  } else {
    RuntimeReraiseException(earlier.Get());
  }
}

// Runs a dialog that stays up whatever is raised behind it, such as a message box or the report of
// a failed check. The code that waits for the answer raised nothing of what the loop's work raises
// meanwhile, so that goes to the application's unhandled-exception handling as each handler
// returns, as it would with no dialog up. What was pending as the dialog starts, from the code that
// waits or a handler before it in the same turn, is pending again afterwards, and nothing else is.
template <typename Function>
void RunStandingDialog(Function&& runDialog) {
  const ObjectHandle earlier = TakePendingException();
  {
    const ScopedFlag handingOver(gIsHandingOverLoopExceptions);
    runDialog();
    HandOverPendingException();
  }
  if (earlier) RuntimeReraiseException(earlier.Get());
}

// The quit flag ends the main loop and every nested one. Nothing clears it.
bool MainLoopQuitRequested();
void RequestMainLoopQuit();

// The language's Quit. Unless the application or a window refuses, it closes the windows, leaves an
// EndException pending and sets the quit flag. Once the flag is set it asks nobody again.
void QuitApplication();

// Set by a pane while the mouse-down of a contextual click runs. It reads false inside any loop
// step that is nested in that mouse-down.
inline bool gInContextualClick = false;

}  // namespace vell
