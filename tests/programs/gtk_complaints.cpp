// Makes GTK complain through its structured log once the run time has started: with a critical, or
// given "error", with an error. Says so if it goes on afterwards.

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
  if (argc > 1 && std::string_view(argv[1]) == "error") {
    const rlimit noCore = {};
    setrlimit(RLIMIT_CORE, &noCore);
    g_error("cannot go on");
  }
  SqueezeACheckBox();
  std::puts("went on");
  return 0;
}
