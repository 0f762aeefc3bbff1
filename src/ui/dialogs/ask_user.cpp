#include "ui/dialogs/ask_user.h"

#include "base/scoped_flag.h"
#include "core/exception/raise.h"
#include "core/loop/main_loop.h"
#include "core/thread/main_thread_call.h"
#include "core/thread/scheduler.h"
#include "ui/gtk/dialog_permit.h"
#include "ui/gtk/gtk.h"
#include "ui/pane/mouse.h"

namespace vell {

bool RunDialogOnMainThread(std::function<void()> runDialog) {
  const bool canShow = IsOnMainThread() ? CanRunDialog() : gdk_display_get_default() != nullptr;
  // What is pending as the dialog starts, from a handler that ran before it in the same turn,
  // is left as it was. Whatever is raised behind the dialog is the application's to handle: the
  // dialog stays up, and its caller raised none of it.
  const auto show = [runDialog = std::move(runDialog)] {
    AbandonMousePress();
    const ObjectHandle earlier = TakePendingException();
    {
      const ScopedFlag handingOver(gIsHandingOverLoopExceptions);
      runDialog();
      HandOverPendingException();
    }
    if (earlier) RuntimeReraiseException(earlier.Get());
  };
  if (canShow && CallOnMainThread(show)) return true;
  if (!IsExceptionPending()) {
    RaiseExceptionWithMessage(UnsupportedOperationExceptionClass, "The dialog cannot be shown");
  }
  return false;
}

}  // namespace vell
