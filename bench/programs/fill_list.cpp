// Fills a list box of ours or, given a mode that ends in "bare", a GtkTreeView over a GtkListStore
// in the same kind of window, with rows of four texts, and prints one figure:
//
//   vell, bare                the seconds from the first row added to the list's first frame
//   memory, memory-bare       the heap's growth in bytes from before the first row to that frame
//   scroll, scroll-bare       the seconds that scrolling down a number of pages takes, one page at
//                             a time, each drawn on the screen before the next
//   repaint                   the seconds that redrawing the whole list a number of times takes
//
//   fill_list MODE ROWS

#include <gtk/gtk.h>
#include <malloc.h>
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
constexpr int kListHeight = 560;
// Some 11,000 rows on either side: a page costs the same anywhere among the rows.
constexpr int kPages = 400;

gint64 gStart = 0;
size_t gHeapAtStart = 0;

size_t HeapInUse() { return mallinfo2().uordblks; }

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

// The same for the heap's growth since the start.
void ReportFirstFrameMemory(GtkWidget* widget) {
  const auto drawn = +[](GtkWidget*, cairo_t*, gpointer) -> gboolean {
    std::printf("%zu\n", HeapInUse() - gHeapAtStart);
    std::fflush(stdout);
    _exit(0);
  };
  g_signal_connect_after(widget, "draw", G_CALLBACK(drawn), nullptr);
  gtk_widget_queue_draw(widget);
}

// Scrolls a page and answers false at the end of the rows.
using PageScroller = bool (*)(gpointer list);

struct Scrolling {
  PageScroller scroll;
  gpointer list;
  GtkWidget* window;
};

// Once the list is on the screen, scrolls page after page. Each page is drawn on the screen at
// once: left to the frame clock, the draws would come at the display's pace, some 17 ms a page
// on either side, whatever they cost; and a scroll that moves nothing, as at the end of the rows,
// asks for no draw at all.
void ReportScrolling(GtkWidget* widget, Scrolling scrolling) {
  static Scrolling sScrolling = scrolling;
  const auto drawn = +[](GtkWidget* drawnWidget, cairo_t*, gpointer) -> gboolean {
    static bool sHasStarted = false;
    if (std::exchange(sHasStarted, true)) return GDK_EVENT_PROPAGATE;
    g_signal_handlers_disconnect_matched(drawnWidget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                         &sScrolling);
    g_idle_add_once(
        +[](gpointer) {
          GdkWindow* window = gtk_widget_get_window(sScrolling.window);
          const gint64 start = g_get_monotonic_time();
          // Deprecated for applications, which should leave drawing to the frame clock, but what
          // still draws a window's invalid area now.
          G_GNUC_BEGIN_IGNORE_DEPRECATIONS
          for (int page = 0; page < kPages && sScrolling.scroll(sScrolling.list); ++page) {
            gdk_window_process_updates(window, TRUE);
          }
          G_GNUC_END_IGNORE_DEPRECATIONS
          Report(start);
        },
        nullptr);
    return GDK_EVENT_PROPAGATE;
  };
  g_signal_connect_after(widget, "draw", G_CALLBACK(drawn), &sScrolling);
  gtk_widget_queue_draw(widget);
}

bool ScrollOurs(gpointer list) {
  auto* object = static_cast<RuntimeObject*>(list);
  // The rows that fit below the border, the header and the line that they share.
  const int64_t page =
      (kListHeight - 3 - ListGetHeaderHeight(object, 0) + 1) / ListGetRowHeight(object, 0);
  const int64_t top = listScrollPositionGetter(object, 0);
  listScrollPositionSetter(object, 0, top + page);
  return listScrollPositionGetter(object, 0) != top;
}

bool ScrollBare(gpointer view) {
  GtkAdjustment* rows = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view));
  const double top = gtk_adjustment_get_value(rows);
  gtk_adjustment_set_value(rows, top + gtk_adjustment_get_page_size(rows));
  return gtk_adjustment_get_value(rows) != top;
}

void FillOurs(RuntimeObject* list, int rows) {
  for (int row = 0; row < rows; ++row) {
    RuntimeListAddRow(list, Str(CellText(row, 0)));
    for (int column = 1; column < kColumns; ++column) {
      listSetCell(list, row, column, Str(CellText(row, column)));
    }
  }
}

GtkWidget* FillBare(GtkWidget* fixed, int rows) {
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
  gHeapAtStart = HeapInUse();
  for (int row = 0; row < rows; ++row) {
    GtkTreeIter iter;
    gtk_list_store_append(store, &iter);
    gtk_list_store_set(store, &iter, 0, CellText(row, 0).c_str(), 1, CellText(row, 1).c_str(), 2,
                       CellText(row, 2).c_str(), 3, CellText(row, 3).c_str(), -1);
  }
  gtk_tree_view_set_model(GTK_TREE_VIEW(view), GTK_TREE_MODEL(store));
  g_object_unref(store);
  gtk_widget_show_all(scrolled);
  return view;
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
  GtkWidget* topLevel = gtk_widget_get_toplevel(widget);
  if (mode.ends_with("bare")) {
    gtk_widget_hide(widget);
    GtkWidget* view = FillBare(gtk_widget_get_parent(widget), rows);
    if (mode == "bare") ReportFirstFrame(view);
    if (mode == "memory-bare") ReportFirstFrameMemory(view);
    if (mode == "scroll-bare") ReportScrolling(view, {ScrollBare, view, topLevel});
  } else if (mode == "repaint") {
    FillOurs(list, rows);
    ReportRepainting(widget);
  } else {
    gStart = g_get_monotonic_time();
    gHeapAtStart = HeapInUse();
    FillOurs(list, rows);
    if (mode == "vell") ReportFirstFrame(widget);
    if (mode == "memory") ReportFirstFrameMemory(widget);
    if (mode == "scroll") ReportScrolling(widget, {ScrollOurs, list, topLevel});
  }
  return RunToEnd();
}
