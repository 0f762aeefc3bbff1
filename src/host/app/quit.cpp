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
  const bool refused = FireApplicationCancelClosing();
  // The windows are asked next, and the quit's own exception would take the place of this one.
  HandOverPendingException();
  if (refused || !CloseWindowsForQuit()) return false;
  RemoveAllTrayItems();
  return true;
}

}  // namespace vell
