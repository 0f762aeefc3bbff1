#include "host/app/quit.h"

#include "base/scoped_flag.h"
#include "core/loop/application.h"
#include "ui/desktop/tray_item.h"
#include "ui/window/view_closing.h"

namespace vell {

bool ConfirmQuit() {
  const Handle<ApplicationObject> app(gApp);
  if (!app) return true;
  if (app->isConfirmingQuit) return false;

  const ScopedFlag confirming(app->isConfirmingQuit);
  if (FireApplicationCancelClosing() || !CloseWindowsForQuit()) return false;
  RemoveAllTrayItems();
  return true;
}

}  // namespace vell
