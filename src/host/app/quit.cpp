#include "host/app/quit.h"

#include "base/scoped_flag.h"
#include "core/exception/raise.h"
#include "core/loop/application.h"
#include "ui/desktop/tray_item.h"
#include "ui/window/view_closing.h"

namespace vell {

bool ConfirmQuit() {
  const Handle<ApplicationObject> app(gApp);
  if (!app) return true;
  if (app->isConfirmingQuit) return false;

  const ScopedFlag confirming(app->isConfirmingQuit);
  // What is pending was raised before the quit, by a handler that closed the last window in this
  // turn, say. The application's answer would start with it and take it for its own.
  HandOverPendingException();
  const bool refused = FireApplicationCancelClosing();
  // The windows are asked next, and the quit's own exception would take the place of this one.
  HandOverPendingException();
  if (refused || !CloseWindowsForQuit()) return false;
  RemoveAllTrayItems();
  return true;
}

}  // namespace vell
