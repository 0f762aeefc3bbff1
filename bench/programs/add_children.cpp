// Adds rows to a list box of 100,000 rows and prints the seconds that took: the children that its
// first row, a folder, gets from its expand event ("folder"), or as many rows at its end
// ("append"). Each child goes in at the folder's end, among rows that all lie after it.
//
//   add_children folder|append

#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "standin/application.h"
#include "standin/window_builder.h"
#include "vell/listbox.h"

using namespace standin;

namespace {

constexpr int kRows = 100'000;
constexpr int kAdded = 20'000;

void AddRows(RuntimeObject* list) {
  for (int row = 0; row < kAdded; ++row) {
    RuntimeListAddRow(list, Str("Added " + std::to_string(row)));
  }
}

void RunPendingEvents() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "folder";
  StartUp({});
  const Handler expand = {"RowExpanded", [](RuntimeObject* list, int64_t) { AddRows(list); }};
  const Object window = OpenWindow({.bounds = {100, 100, 440, 340},
                                    .controls = {{.type = "VozedadArozEzu",
                                                  .name = "List",
                                                  .bounds = {{20, 20, 400, 300}},
                                                  .properties = {{"Hierarchical", true}},
                                                  .handlers = {expand}}}});
  RuntimeObject* list = Member(window, "List");
  RuntimeListAddParent(list, Str("Folder"));
  for (int row = 1; row < kRows; ++row) RuntimeListAddRow(list, Str("Row " + std::to_string(row)));
  RunPendingEvents();

  const gint64 start = g_get_monotonic_time();
  if (mode == "folder") {
    listSetExpanded(list, 0, true);
  } else {
    AddRows(list);
  }
  std::printf("%f\n", static_cast<double>(g_get_monotonic_time() - start) / G_USEC_PER_SEC);
  std::fflush(stdout);
  _exit(0);
}
