/*
 * Times a window built with GTK alone, from its creation to its first draw.
 */
#include <cstdlib>

#include "bench/programs/first_paint.h"

using namespace bench;

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  const int buttons = argc > 1 ? std::atoi(argv[1]) : 1;

  // Read after gtk_init, so the figure leaves out GTK's initialisation.
  const gint64 start = g_get_monotonic_time();
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), kWindowWidth, kWindowHeight);
  GtkWidget* fixed = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(window), fixed);
  PutButtons(fixed, buttons);
  // Connected before the window is shown, so the first draw is caught.
  ReportFirstPaint(window, start);
  gtk_widget_show_all(window);
  gtk_main();
}
