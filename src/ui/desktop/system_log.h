#pragma once

#include <cstdint>

#include "core/string/string.h"

namespace vell {

// Also gets what the application logs, with the message's level. Null unless a debugger is there.
inline void (*gLogToDebugger)(int64_t level, StringRef message) = nullptr;

}  // namespace vell
