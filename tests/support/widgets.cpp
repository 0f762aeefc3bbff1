#include "tests/support/widgets.h"

#include <gtk/gtk.h>

namespace test {
namespace {

std::vector<GtkWidget*> ToVector(GList* list) {
  std::vector<GtkWidget*> widgets;
  for (GList* link = list; link; link = link->next) widgets.push_back(GTK_WIDGET(link->data));
  g_list_free(list);
  return widgets;
}

}  // namespace

std::vector<GtkWidget*> TopLevelWindows() { return ToVector(gtk_window_list_toplevels()); }

std::vector<GtkWidget*> ChildrenOf(GtkWidget* container) {
  return ToVector(gtk_container_get_children(GTK_CONTAINER(container)));
}

}  // namespace test
