// Sorts 100,000 rows by a text column and prints the seconds that took: in a list box of ours
// ("vell"), in one whose comparison handler makes the comparison ("vell-handler"), or in a
// GtkListStore under a GtkTreeView, by the column ("bare") or by a sort function that makes the
// same comparison ("bare-function").

#include <gtk/gtk.h>
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "standin/application.h"
#include "standin/window_builder.h"
#include "vell/control.h"
#include "vell/listbox.h"

using namespace standin;

namespace {

constexpr int kRows = 100'000;
// Left, top, width and height: this leaves 20 pixels on every side of the 440 by 340 window.
constexpr Bounds kBounds = {20, 20, 400, 300};

void RunPendingEvents() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// The same words in every run, with upper and lower case mixed.
std::vector<std::string> Words() {
  // The fixed seed repeats the number sequence. How the distribution maps it is up to the standard
  // library, so words match between builds that share one.
  std::mt19937 random(21);
  std::uniform_int_distribution<int> letter(0, 51);
  std::vector<std::string> words(kRows);
  for (std::string& word : words) {
    for (int i = 0; i < 8; ++i) {
      const int code = letter(random);
      // 0 to 25 become a to z and 26 to 51 become A to Z: 3 gives 'd', 29 gives 'D'.
      word += static_cast<char>(code < 26 ? 'a' + code : 'A' + code - 26);
    }
  }
  return words;
}

[[noreturn]] void Report(const std::function<void()>& sort) {
  // Work left over from filling and showing the window is done before the clock starts. What the
  // sort itself queues, such as drawing, is not waited for.
  RunPendingEvents();
  const gint64 start = g_get_monotonic_time();
  sort();
  std::printf("%f\n", static_cast<double>(g_get_monotonic_time() - start) / G_USEC_PER_SEC);
  std::fflush(stdout);
  _exit(0);
}

bool CompareCells(RuntimeObject* list, int64_t row1, int64_t row2, int64_t column,
                  int64_t* result) {
  // Every comparison fetches both cells, so this mode also measures reading them through the
  // library.
  const String a = Own(listGetCell(list, row1, column));
  const String b = Own(listGetCell(list, row2, column));
  *result = strcasecmp(Bytes(a.Get()).c_str(), Bytes(b.Get()).c_str());
  return true;
}

int CompareStrings(GtkTreeModel* model, GtkTreeIter* a, GtkTreeIter* b, gpointer) {
  gchar* first = nullptr;
  gchar* second = nullptr;
  // GTK hands out copies of the strings, which are freed below.
  gtk_tree_model_get(model, a, 0, &first, -1);
  gtk_tree_model_get(model, b, 0, &second, -1);
  const int order = strcasecmp(first, second);
  g_free(first);
  g_free(second);
  return order;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "vell";
  StartUp({});
  std::vector<Handler> handlers;
  if (mode == "vell-handler") handlers.push_back({"RowComparison", CompareCells});
  // The bare modes open this window as well, and put their own view where the list is.
  const Object window = OpenWindow({.bounds = {100, 100, 440, 340},
                                    .controls = {{.type = "VozedadArozEzu",
                                                  .name = "List",
                                                  .bounds = kBounds,
                                                  .properties = {{"HasHeading", true}},
                                                  .handlers = handlers}}});
  RuntimeObject* list = Member(window, "List");
  const std::vector<std::string> words = Words();
  if (mode.starts_with("vell")) {
    for (const std::string& word : words) RuntimeListAddRow(list, Str(word));
    // Setting the heading is the timed step, so all rows go in first. Report does not return, so
    // only the bare modes get past here.
    Report([list] { listHeadingIndexSetter(list, 0, 0); });
  }

  GtkWidget* ours = GTK_WIDGET(controlMacControlHandleGetter(list, 0));
  // Our list is hidden, and GTK's view takes its place in the same container with the same bounds.
  gtk_widget_hide(ours);
  GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
  gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(view), -1, "0",
                                              gtk_cell_renderer_text_new(), "text", 0, nullptr);
  gtk_container_add(GTK_CONTAINER(scroller), view);
  gtk_widget_set_size_request(scroller, kBounds.width, kBounds.height);
  gtk_fixed_put(GTK_FIXED(gtk_widget_get_parent(ours)), scroller, kBounds.left, kBounds.top);
  gtk_widget_show_all(scroller);
  for (const std::string& word : words) {
    // Appends the row with its text in one step, so the view hears of a row that is already
    // filled.
    gtk_list_store_insert_with_values(store, nullptr, -1, 0, word.c_str(), -1);
  }
  GtkTreeSortable* sortable = GTK_TREE_SORTABLE(store);
  // Must come before the sort column is chosen, since choosing it sorts at once. Without a
  // function, GTK compares the strings by the locale's rules.
  if (mode == "bare-function")
    gtk_tree_sortable_set_sort_func(sortable, 0, CompareStrings, nullptr, nullptr);
  Report([sortable] { gtk_tree_sortable_set_sort_column_id(sortable, 0, GTK_SORT_ASCENDING); });
}
