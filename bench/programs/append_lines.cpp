// Appends 10,000 lines to a text area of ours, which follows the end of its text, or, given the
// argument "bare", inserts them at the end of a GtkTextBuffer in a GtkTextView of the same size,
// and prints the seconds that took, until the view has settled.

#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "bench/programs/timing.h"
#include "standin/application.h"
#include "standin/window_builder.h"
#include "vell/control.h"
#include "vell/text_field.h"

using namespace standin;
using namespace bench;

namespace {

constexpr int kLines = 10'000;
constexpr Bounds kBounds = {20, 20, 400, 300};

[[noreturn]] void ReportAppending(const std::function<void(const std::string&)>& append) {
  RunPendingEvents();
  PrintSecondsAndExit([&] {
    for (int line = 0; line < kLines; ++line) {
      append("Line " + std::to_string(line) + " of the log, with some words after it\n");
    }
    RunPendingEvents();
  });
}

}  // namespace

int main(int argc, char** argv) {
  StartUp({});
  const Object window =
      OpenWindow({.bounds = {100, 100, 440, 340},
                  .controls = {{.type = "DesktopTextArea", .name = "Log", .bounds = kBounds}}});
  RuntimeObject* area = Member(window, "Log");
  RunPendingEvents();
  if (argc < 2 || std::string_view(argv[1]) != "bare") {
    ReportAppending([area](const std::string& text) { editAppendText(area, Str(text)); });
  }

  GtkWidget* ours = GTK_WIDGET(controlMacControlHandleGetter(area, 0));
  gtk_widget_hide(ours);
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  GtkWidget* view = gtk_text_view_new();
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD_CHAR);
  gtk_container_add(GTK_CONTAINER(scroller), view);
  gtk_widget_set_size_request(scroller, kBounds.width, kBounds.height);
  gtk_fixed_put(GTK_FIXED(gtk_widget_get_parent(ours)), scroller, kBounds.left, kBounds.top);
  gtk_widget_show_all(scroller);
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
  ReportAppending([buffer](const std::string& text) {
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    gtk_text_buffer_insert(buffer, &end, text.data(), static_cast<int>(text.size()));
  });
}
