#include "host/app/quit.h"

#include "core/loop/application.h"
#include "ui/window/view_closing.h"

namespace vell {

bool ConfirmQuit() {
  const Handle<ApplicationObject> app(gApp);
  if (!app) return true;
  if (app->isConfirmingQuit) return false;

  app->isConfirmingQuit = true;
  const bool agreed = !FireApplicationCancelClosing() && CloseWindowsForQuit();
  app->isConfirmingQuit = false;
  return agreed;
}

}  // namespace vell
