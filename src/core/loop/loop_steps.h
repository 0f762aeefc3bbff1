#pragma once

#include "core/loop/main_loop.h"

namespace vell {

// The steps of running and quitting that layers above the core carry out. host/app/wiring.cpp
// fills them in; a step that it leaves alone is empty.
struct LoopSteps {
  void (*runPass)(Blocking) = [](Blocking) {};
  // Asks the application and its windows, and closes the windows when all agree.
  bool (*confirmQuit)() = [] { return true; };

  void (*startSockets)() = [] {};
  void (*pollSockets)() = [] {};
  void (*shutDownSockets)() = [] {};
  void (*serveSerialPorts)() = [] {};
  // Called from the application's long-running loops, at most once a tick.
  void (*serveDebugger)() = [] {};
};

inline constinit LoopSteps gLoopSteps;

}  // namespace vell
