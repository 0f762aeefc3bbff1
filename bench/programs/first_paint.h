// What the window programs on GTK share. Each opens a window with as many buttons as its argument
// says, reports its first frame and then idles until it is killed.
#pragma once

#include <gtk/gtk.h>

#include <utility>

#include "bench/programs/window_layout.h"

namespace bench {

// The bare programs' buttons, in GTK's own GtkFixed.
inline void PutButtons(GtkWidget* fixed, int buttons) {
  for (int index = 0; index < buttons; ++index) {
    const ButtonPlace place = PlaceOfButton(index);
    GtkWidget* button = gtk_button_new_with_label("B");
    gtk_widget_set_size_request(button, place.width, place.height);
    gtk_fixed_put(GTK_FIXED(fixed), button, place.x, place.y);
  }
}

// Once the window has been drawn, prints the seconds since `start` and the peak memory in bytes.
inline void ReportFirstPaint(GtkWidget* window, gint64 start) {
  static const gint64 sStart = start;
  const auto report = +[](GtkWidget*, cairo_t*, gpointer) -> gboolean {
    static bool sHasReported = false;
    if (std::exchange(sHasReported, true)) return GDK_EVENT_PROPAGATE;
    PrintFirstPaint(static_cast<double>(g_get_monotonic_time() - sStart) / G_USEC_PER_SEC);
    return GDK_EVENT_PROPAGATE;
  };
  g_signal_connect_after(window, "draw", G_CALLBACK(report), nullptr);
}

}  // namespace bench
