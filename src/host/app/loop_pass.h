#pragma once

#include "core/loop/main_loop.h"

namespace vell {

// One pass of the main loop: an iteration of GTK's loop, and all that is served between events.
void MainLoopIteration(Blocking blocking);

}  // namespace vell
