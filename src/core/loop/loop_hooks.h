#pragma once

#include "base/hook.h"
#include "core/loop/main_loop.h"

namespace vell {

// One pass of the main loop: host/app/loop_pass.h.
VELL_HOOK(gRunLoopPass, void(Blocking));
// Asks the application and its windows, and closes the windows when all agree.
VELL_HOOK(gConfirmQuit, bool());

}  // namespace vell
