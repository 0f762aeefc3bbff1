#pragma once

#include "base/hook.h"
#include "core/loop/main_loop.h"

namespace vell {

// One pass of the main loop: host/app/loop_pass.h.
VELL_HOOK(gRunLoopPass, void(Blocking));
// Asks the application and its windows, and closes the windows when all agree.
VELL_HOOK(gConfirmQuit, bool());
// One step for every live socket: services/net/socket_core.h. A pass takes it after serving the
// serial ports, the polling task before.
VELL_HOOK(gPollSockets, void());
// A poll with events for every serial connection: services/serial/serial_control.h.
VELL_HOOK(gServeSerialPorts, void());
// Serves the debugger's connection, if any, from the polling task of compiled loops.
VELL_HOOK(gServeDebugger, void());

}  // namespace vell
