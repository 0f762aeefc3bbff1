#include "host/app/quit.h"

#include "base/scoped_flag.h"
#include "core/loop/application.h"
#include "ui/window/view_closing.h"

namespace vell {

bool ConfirmQuit() {
  const Handle<ApplicationObject> app(gApp);
  if (!app) return true;
  if (app->isConfirmingQuit) return false;

  const ScopedFlag confirming(app->isConfirmingQuit);
  return !FireApplicationCancelClosing() && CloseWindowsForQuit();
}

}  // namespace vell
