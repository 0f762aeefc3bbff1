// Fills a pop-up menu of ours or, given the argument "bare", one of GTK's in the same kind of
// window, and prints the seconds that took.

#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "bench/programs/timing.h"
#include "standin/application.h"
#include "standin/window_builder.h"
#include "vell/control.h"
#include "vell/popup_menu.h"

using namespace standin;

namespace {

constexpr int kRows = 2000;

[[noreturn]] void ReportFilling(const std::function<void(const std::string&)>& addRow) {
  bench::PrintSecondsAndExit([&] {
    for (int row = 0; row < kRows; ++row) addRow("Row number " + std::to_string(row));
  });
}

}  // namespace

int main(int argc, char** argv) {
  StartUp({});
  const Object window = OpenWindow(
      {.controls = {{.type = "DesktopPopupMenu", .name = "List", .bounds = {{20, 20, 160, 30}}}}});
  RuntimeObject* popup = Member(window, "List");
  if (argc < 2 || std::string_view(argv[1]) != "bare") {
    ReportFilling([popup](const std::string& text) { RuntimeComboBoxAddRow(popup, Str(text)); });
  }

  GtkWidget* bare = gtk_combo_box_text_new();
  GtkWidget* fixed = gtk_widget_get_parent(GTK_WIDGET(controlMacControlHandleGetter(popup, 0)));
  gtk_fixed_put(GTK_FIXED(fixed), bare, 20, 60);
  gtk_widget_show(bare);
  ReportFilling([bare](const std::string& text) {
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(bare), text.c_str());
  });
}
