/*
 * Answers two questions about the event that GTK is delivering: its time in ticks, and whether it
 * is a press of the secondary mouse button.
 */
#include "ui/gtk/current_event.h"

#include "base/c_handle.h"
#include "core/loop/ticks.h"
#include "ui/gtk/gtk.h"
#include "vell/global.h"

namespace vell {

int64_t GetCurrentEventTicks() {
  constexpr int64_t kMillisecondsPerSecond = 1000;
  return gtk_get_current_event_time() * kTicksPerSecond / kMillisecondsPerSecond;
}

}  // namespace vell

using namespace vell;

bool IsCMMClick() {
  // GTK hands out a copy, or null outside an event, so the handle frees it.
  const CHandle<GdkEvent, gdk_event_free> event(gtk_get_current_event());
  return event && event->type == GDK_BUTTON_PRESS && event->button.button == GDK_BUTTON_SECONDARY;
}
