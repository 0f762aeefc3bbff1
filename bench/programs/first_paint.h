// What the two window programs share. Each opens a window with as many buttons as its argument
// says, reports its first frame and then idles until it is killed.
#pragma once

#include <gtk/gtk.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

namespace bench {

inline constexpr int kWindowWidth = 1200;
inline constexpr int kWindowHeight = 900;

inline GdkRectangle PlaceOfButton(int index) {
  constexpr int kColumns = 25;
  constexpr int kWidth = 48;
  constexpr int kHeight = 22;
  return {index % kColumns * kWidth, index / kColumns * kHeight, kWidth, kHeight};
}

// The bare programs' buttons, in GTK's own GtkFixed.
inline void PutButtons(GtkWidget* fixed, int buttons) {
  for (int index = 0; index < buttons; ++index) {
    const GdkRectangle place = PlaceOfButton(index);
    GtkWidget* button = gtk_button_new_with_label("B");
    gtk_widget_set_size_request(button, place.width, place.height);
    gtk_fixed_put(GTK_FIXED(fixed), button, place.x, place.y);
  }
}

inline long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word && word != "VmHWM:") continue;
  long kilobytes = 0;
  status >> kilobytes;
  return kilobytes;
}

// Once the window has been drawn, prints the seconds since `start` and the peak memory in bytes.
inline void ReportFirstPaint(GtkWidget* window, gint64 start) {
  static const gint64 sStart = start;
  const auto report = +[](GtkWidget*, cairo_t*, gpointer) -> gboolean {
    static bool sHasReported = false;
    if (std::exchange(sHasReported, true)) return GDK_EVENT_PROPAGATE;
    const double seconds = static_cast<double>(g_get_monotonic_time() - sStart) / G_USEC_PER_SEC;
    std::printf("%f %ld\n", seconds, PeakKilobytes() * 1024);
    std::fflush(stdout);
    return GDK_EVENT_PROPAGATE;
  };
  g_signal_connect_after(window, "draw", G_CALLBACK(report), nullptr);
}

}  // namespace bench
