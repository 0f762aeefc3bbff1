#include "host/app/quit.h"

#include "core/loop/application.h"

namespace vell {

bool ConfirmQuit() {
  const Handle<ApplicationObject> app(gApp);
  if (!app) return true;
  if (app->isConfirmingQuit) return false;

  app->isConfirmingQuit = true;
  const bool agreed = !FireApplicationCancelClosing();
  app->isConfirmingQuit = false;
  return agreed;
}

}  // namespace vell
