#pragma once

#include "base/failed_check.h"

namespace vell {

// Shows a failed check in a dialog, whose Cancel button ends the process. Without a display, and on
// a thread that cannot run GTK, the report on the standard error stream is all there is.
void ShowFailedCheckDialog(const FailedCheck& check);

}  // namespace vell
