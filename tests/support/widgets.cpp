/*
 * Copies GTK's widget lists into vectors and searches them for a highlighted or active widget. The
 * vectors hold no references, so their pointers are good only while the widgets live.
 */
#include "tests/support/widgets.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "tests/support/desktop.h"

namespace test {
namespace {

std::vector<GtkWidget*> ToVector(GList* list) {
  std::vector<GtkWidget*> widgets;
  for (GList* link = list; link; link = link->next) widgets.push_back(GTK_WIDGET(link->data));
  // Frees the links alone; the widgets still belong to GTK.
  g_list_free(list);
  return widgets;
}

}  // namespace

std::vector<GtkWidget*> TopLevelWindows() { return ToVector(gtk_window_list_toplevels()); }

std::vector<GtkWidget*> ChildrenOf(GtkWidget* container) {
  return ToVector(gtk_container_get_children(GTK_CONTAINER(container)));
}

bool IsDropHighlighted(GtkWidget* widget) {
  if (gtk_widget_get_state_flags(widget) & GTK_STATE_FLAG_DROP_ACTIVE) return true;
  // Goes down depth first and stops at the first highlighted widget.
  return GTK_IS_CONTAINER(widget) && std::ranges::any_of(ChildrenOf(widget), IsDropHighlighted);
}

GtkWidget* ActiveWindowOfType(GType type) {
  for (GtkWidget* window : TopLevelWindows()) {
    if (G_TYPE_CHECK_INSTANCE_TYPE(window, type) && IsActive(window)) return window;
  }
  return nullptr;
}

}  // namespace test
