// Gives a text field's text and background 1,000 new colours, after as many changes as the argument
// says, and prints the seconds that those last changes took. A field that gathered a style sheet
// for every change would take longer the more changes came before.

#include <gtk/gtk.h>

#include <string>

#include "bench/programs/timing.h"
#include "standin/application.h"
#include "standin/window_builder.h"
#include "vell/control.h"
#include "vell/text_field.h"

using namespace standin;

namespace {

constexpr int kTimedChanges = 1000;

// GTK works out the widget's style anew, as it would before drawing it.
void ChangeColors(RuntimeObject* field, GtkStyleContext* style, int change) {
  editTextColorSetter(field, 0, static_cast<uint32_t>(change * 37 % 0xFFFFFF));
  editBackColorSetter(field, 0, static_cast<uint32_t>(0xFFFFFF - change % 0xFFFF));
  GdkRGBA color;
  gtk_style_context_get_color(style, GTK_STATE_FLAG_NORMAL, &color);
}

}  // namespace

int main(int argc, char** argv) {
  StartUp({});
  const Object window = OpenWindow(
      {.controls = {{.type = "TextField", .name = "Field", .bounds = {{20, 20, 200, 28}}}}});
  RuntimeObject* field = Member(window, "Field");
  GtkStyleContext* style =
      gtk_widget_get_style_context(GTK_WIDGET(controlMacControlHandleGetter(field, 0)));
  const int before = argc > 1 ? std::stoi(argv[1]) : 0;
  for (int change = 0; change < before; ++change) ChangeColors(field, style, change);

  bench::PrintSecondsAndExit([&] {
    for (int change = before; change < before + kTimedChanges; ++change) {
      ChangeColors(field, style, change);
    }
  });
}
