/*
 * Checks that a dialog can be shown, then runs it on the main thread, with AbandonMousePress
 * called just before it.
 */
#include "ui/dialogs/ask_user.h"

#include "core/exception/raise.h"
#include "core/loop/main_loop.h"
#include "core/thread/main_thread_call.h"
#include "core/thread/scheduler.h"
#include "ui/gtk/dialog_permit.h"
#include "ui/gtk/gtk.h"
#include "ui/pane/mouse.h"

namespace vell {

bool RunDialogOnMainThread(std::function<void()> runDialog) {
  // Off the main thread only the presence of a display is checked.
  const bool canShow = IsOnMainThread() ? CanRunDialog() : gdk_display_get_default() != nullptr;
  const auto show = [runDialog = std::move(runDialog)] {
    AbandonMousePress();
    RunStandingDialog(runDialog);
  };
  if (canShow && CallOnMainThread(show)) return true;
  // An exception already pending from the call is kept, not replaced.
  if (!IsExceptionPending()) {
    RaiseExceptionWithMessage(UnsupportedOperationExceptionClass, "The dialog cannot be shown");
  }
  return false;
}

}  // namespace vell
