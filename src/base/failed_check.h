// Where a failed check is shown, after the report on the standard error stream (base/check.h).
#pragma once

#include "base/hook.h"

namespace vell {

struct FailedCheck {
  const char* file;
  int line;
  const char* condition;
  const char* message;
  const char* extra;
};

// The dialog or, while it is connected, the debugger.
VELL_HOOK(gShowFailedCheck, void(const FailedCheck&));

}  // namespace vell
