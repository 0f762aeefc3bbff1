/*
 * Opens a window with as many buttons as the argument says and hands it to ReportFirstPaint with
 * the time at which its making began. This happens in the application's "Opening" handler, so the
 * start of the application itself is not in the time.
 */
#include <cstdlib>

#include "bench/programs/first_paint.h"
#include "standin/application.h"
#include "standin/window_builder.h"
#include "vell/window.h"

using namespace bench;
using namespace standin;

namespace {

void OpenMainWindow(int buttons) {
  WindowDesign design = {.bounds = {20, 40, kWindowWidth, kWindowHeight}};
  for (int index = 0; index < buttons; ++index) {
    const ButtonPlace place = PlaceOfButton(index);
    design.controls.push_back({.type = "DesktopButton",
                               .name = "Button" + std::to_string(index),
                               .bounds = Bounds{place.x, place.y, place.width, place.height},
                               .properties = {{"Caption", "B"}, {"TabIndex", index}}});
  }
  // Defining the class is the compiler's work.
  RuntimeClass* type = DefineWindow(design);

  // Read after the class is defined and before the window is made, so only the latter counts.
  const gint64 start = g_get_monotonic_time();
  ReportFirstPaint(GTK_WIDGET(WindowHandleGetter(NewWindow(type), 0)), start);
}

}  // namespace

int main(int argc, char** argv) {
  const int buttons = argc > 1 ? std::atoi(argv[1]) : 1;
  return Run({.handlers = {{"Opening", [buttons](RuntimeObject*) { OpenMainWindow(buttons); }}}});
}
