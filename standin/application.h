// The start-up and shut-down that the language's compiler would emit for an application:
//
//   int main() { return standin::Run({.handlers = {{"Opening", OpenMainWindow}}}); }
#pragma once

#include <vector>

#include "standin/class_builder.h"

// Lists a function in the executable's "vell_init" section, so that it runs at start-up.
#define STANDIN_INITIALIZER(function)                                                         \
  [[gnu::section("vell_init"), gnu::used, gnu::retain]] static void (*s##function##Entry)() = \
      function

namespace standin {

// Whether the application's class derives from "Application" or from "DesktopApplication".
enum class Flavour { kClassic, kNewer };

struct Application {
  Flavour flavour = Flavour::kNewer;
  std::vector<Handler> handlers;  // Under the flavour's own event names.
  Code start;  // Runs after the opening events, where a default window would be opened.
  // A debugging build starts and ends through the debugger stub.
  bool debugging = false;
};

// Everything before the main loop. It needs a display, and works once in a process.
void StartUp(const Application& application);

// The main loop and everything after it. Gives the process's exit status.
int RunToEnd();

inline int Run(const Application& application) {
  StartUp(application);
  return RunToEnd();
}

// The language's App.
Object App();

// Hands an exception that is still pending to the application's UnhandledException event.
void ReportPendingException();

}  // namespace standin
