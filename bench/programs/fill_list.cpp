// Fills a list box of ours or, given the argument "bare", a GtkTreeView over a GtkListStore in the
// same kind of window, with rows of four texts, and prints the seconds from the first row added to
// the list's first frame. Given "repaint", it fills ours and prints the seconds that redrawing the
// whole list a number of times takes instead.
//
//   fill_list vell|bare|repaint ROWS

#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "standin/application.h"
#include "standin/window_builder.h"
#include "vell/control.h"
#include "vell/listbox.h"

using namespace standin;

namespace {

constexpr int kColumns = 4;
constexpr int kRepaints = 100;

gint64 gStart = 0;

std::string CellText(int row, int column) {
  return "Cell " + std::to_string(row) + ", " + std::to_string(column);
}

[[noreturn]] void Report(gint64 start) {
  std::printf("%f\n", static_cast<double>(g_get_monotonic_time() - start) / G_USEC_PER_SEC);
  std::fflush(stdout);
  _exit(0);
}

// Reports once the widget has drawn itself for the first time since the start.
void ReportFirstFrame(GtkWidget* widget) {
  const auto drawn = +[](GtkWidget*, cairo_t*, gpointer) -> gboolean { Report(gStart); };
  g_signal_connect_after(widget, "draw", G_CALLBACK(drawn), nullptr);
  gtk_widget_queue_draw(widget);
}

void FillOurs(RuntimeObject* list, int rows) {
  for (int row = 0; row < rows; ++row) {
    RuntimeListAddRow(list, Str(CellText(row, 0)));
    for (int column = 1; column < kColumns; ++column) {
      listSetCell(list, row, column, Str(CellText(row, column)));
    }
  }
}

void FillBare(GtkWidget* fixed, int rows) {
  GtkListStore* store =
      gtk_list_store_new(kColumns, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING);
  GtkWidget* view = gtk_tree_view_new();
  for (int column = 0; column < kColumns; ++column) {
    gtk_tree_view_insert_column_with_attributes(
        GTK_TREE_VIEW(view), -1, "Column", gtk_cell_renderer_text_new(), "text", column, nullptr);
  }
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_widget_set_size_request(scrolled, 760, 560);
  gtk_container_add(GTK_CONTAINER(scrolled), view);
  gtk_fixed_put(GTK_FIXED(fixed), scrolled, 10, 10);

  gStart = g_get_monotonic_time();
  for (int row = 0; row < rows; ++row) {
    GtkTreeIter iter;
    gtk_list_store_append(store, &iter);
    gtk_list_store_set(store, &iter, 0, CellText(row, 0).c_str(), 1, CellText(row, 1).c_str(), 2,
                       CellText(row, 2).c_str(), 3, CellText(row, 3).c_str(), -1);
  }
  gtk_tree_view_set_model(GTK_TREE_VIEW(view), GTK_TREE_MODEL(store));
  g_object_unref(store);
  gtk_widget_show_all(scrolled);
  ReportFirstFrame(view);
}

[[noreturn]] void Repaint(GtkWidget* widget);

// Once the list has been drawn for the first time, it is drawn again and again.
void ReportRepainting(GtkWidget* widget) {
  const auto drawn = +[](GtkWidget* drawnWidget, cairo_t*, gpointer) -> gboolean {
    g_idle_add_once(
        +[](gpointer data) { Repaint(static_cast<GtkWidget*>(data)); }, drawnWidget);
    return GDK_EVENT_PROPAGATE;
  };
  g_signal_connect_after(widget, "draw", G_CALLBACK(drawn), nullptr);
  gtk_widget_queue_draw(widget);
}

void Repaint(GtkWidget* widget) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gtk_widget_get_allocated_width(widget),
                                 gtk_widget_get_allocated_height(widget));
  cairo_t* cr = cairo_create(surface);
  const gint64 start = g_get_monotonic_time();
  for (int pass = 0; pass < kRepaints; ++pass) gtk_widget_draw(widget, cr);
  Report(start);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "vell";
  const int rows = argc > 2 ? std::atoi(argv[2]) : 100000;
  StartUp({});
  const Object window =
      OpenWindow({.bounds = {40, 40, 800, 600},
                  .controls = {{.type = "VozedadArozEzu",
                                .name = "List",
                                .bounds = {{10, 10, 760, 560}},
                                .properties = {{"ColumnCount", kColumns}, {"HasHeading", true}}}}});
  RuntimeObject* list = Member(window, "List");
  auto* widget = static_cast<GtkWidget*>(controlMacControlHandleGetter(list, 0));
  if (mode == "bare") {
    gtk_widget_hide(widget);
    FillBare(gtk_widget_get_parent(widget), rows);
  } else if (mode == "repaint") {
    FillOurs(list, rows);
    ReportRepainting(widget);
  } else {
    gStart = g_get_monotonic_time();
    FillOurs(list, rows);
    ReportFirstFrame(widget);
  }
  return RunToEnd();
}
