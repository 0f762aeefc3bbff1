// Makes GTK complain once the run time has started: through its structured log with a critical, or
// given "error", with an error; given "assertion", through the older log with a failed assertion.
// Says so if it goes on afterwards.

#define G_LOG_USE_STRUCTURED
#include <gtk/gtk.h>
#include <sys/resource.h>

#include <cstdio>
#include <string_view>

#include "standin/application.h"

namespace {

// A check box allocated less room than its theme needs: GTK reports a failed assertion.
void SqueezeACheckBox() {
  GtkWidget* window = gtk_offscreen_window_new();
  GtkWidget* checkBox = gtk_check_button_new_with_label("Squeezed");
  gtk_container_add(GTK_CONTAINER(window), checkBox);
  gtk_widget_show_all(window);
  gint least = 0;
  gtk_widget_get_preferred_width(checkBox, &least, nullptr);
  GtkAllocation room = {.x = 0, .y = 0, .width = 1, .height = 1};
  gtk_widget_size_allocate(checkBox, &room);
  gtk_widget_destroy(window);
}

}  // namespace

int main(int argc, char** argv) {
  standin::StartUp({});
  const std::string_view kind = argc > 1 ? argv[1] : "";
  // Some of these end the process.
  const rlimit noCore = {};
  setrlimit(RLIMIT_CORE, &noCore);
  if (kind == "error") g_error("cannot go on");
  if (kind == "assertion") {
    gtk_widget_show(nullptr);
  } else {
    SqueezeACheckBox();
  }
  std::puts("went on");
  return 0;
}
