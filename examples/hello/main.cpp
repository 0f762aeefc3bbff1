// A window with a push button. The application quits when the window is closed.

#include <string>

#include "standin/application.h"
#include "standin/window_builder.h"

using namespace standin;

namespace {

// The count lasts as long as the program and is raised before it is shown, so the first press
// gives "Hello, number 1".
void CountPress(RuntimeObject* button) {
  static int sPresses = 0;
  Set(button, {{"Caption", "Hello, number " + std::to_string(++sPresses)}});
}

// The button is centred: 50 + 180 + 50 is the width of 280, and 42 + 36 + 42 the height of 120.
void OpenMainWindow(RuntimeObject*) {
  OpenWindow({
      .name = "MainWindow",
      .bounds = {200, 200, 280, 120},
      .properties = {{"Title", "Hello"}},
      .controls = {{.type = "DesktopButton",
                    .name = "Greet",
                    .bounds = {{50, 42, 180, 36}},
                    .properties = {{"Caption", "Say &hello"}, {"Default", true}},
                    .handlers = {{"Pressed", CountPress}}}},
  });
}

}  // namespace

int main() { return Run({.handlers = {{"Opening", OpenMainWindow}}}); }
