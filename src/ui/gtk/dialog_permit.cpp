#include "ui/gtk/dialog_permit.h"

#include "core/thread/scheduler.h"
#include "ui/gtk/gtk.h"

namespace vell {
namespace {

// GTK keeps memory for every attempt that fails, so only one is made.
bool HasDisplay() {
  static const bool sWasOpened = gtk_init_check(nullptr, nullptr);
  return sWasOpened || gdk_display_get_default();
}

}  // namespace

bool CanRunDialog() {
  if (!IsOnCooperativeThread() || !HasDisplay()) return false;
  // The main thread keeps the context when it yields inside an event, and cannot give it up now.
  if (!g_main_context_acquire(nullptr)) return false;
  g_main_context_release(nullptr);
  return true;
}

}  // namespace vell
