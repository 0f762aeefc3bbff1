// The application's log lines.
#pragma once

#include <cstdint>

#include "base/hook.h"
#include "vell/string.h"

namespace vell {

// Hands each line, with its level, to the debugger when one is attached.
VELL_HOOK(gForwardLogLine, void(int32_t level, stringStorage* message));

}  // namespace vell
