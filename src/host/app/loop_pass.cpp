/*
 * Runs the application's main loop and then ends the application. RuntimeRun repeats
 * MainLoopIteration until a quit is requested, by the program or because the last window of an
 * autoQuit application has gone, and then tears down in a fixed order.
 */
#include "host/app/loop_pass.h"

#include <utility>

#include "core/exception/raise.h"
#include "core/loop/application.h"
#include "core/loop/background_task.h"
#include "core/loop/loop_hooks.h"
#include "core/loop/pollable.h"
#include "core/thread/scheduler.h"
#include "ui/gtk/gtk.h"
#include "ui/window/view_closing.h"
#include "ui/window/window_list.h"
#include "vell/application.h"

namespace vell {
namespace {

bool sIsLoopRunning = false;

bool ShouldQuitAutomatically() {
  return sIsLoopRunning && !MainLoopQuitRequested() && gApp && gApp->autoQuit && !HasRunWindows();
}

void RunUntilQuit() {
  while (!MainLoopQuitRequested()) {
    const bool wasCalled =
        CallFunctionWithExceptionHandling([] { MainLoopIteration(Blocking::kYes); });
    if (!wasCalled) RequestMainLoopQuit();
  }
}

}  // namespace

void MainLoopIteration(Blocking blocking) {
  ShowPendingWindows();
  // A task without a timer needs its turn in every pass, so GTK must not sleep until the next
  // event.
  gtk_main_iteration_do(blocking == Blocking::kYes && !HasTaskWithoutTimer());
  PollAllPollables();
  gServeSerialPorts();
  gPollSockets();
  RunBackgroundTasks(TaskSelection::kWithoutTimer);
  ThreadYield();
  if (ShouldQuitAutomatically()) QuitApplication();
}

}  // namespace vell

using namespace vell;

void RuntimeRun() {
  static bool sHasRun = false;
  if (std::exchange(sHasRun, true)) return;

  sIsLoopRunning = true;
  RunUntilQuit();
  CloseAllWindows();
  sIsLoopRunning = false;

  if (!gApp) return;
  FireApplicationClosing();
  // What the closing handler raised is handed over while gApp, to which it may be offered, still
  // exists.
  HandOverPendingException();
  KillAllThreads();
  RuntimeUnlockObject(gApp);
}
