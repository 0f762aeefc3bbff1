#pragma once

#include <vector>

#include "core/object/handle.h"

namespace vell {

// Calls "PerformAction" on each receiver that is an "ActionNotificationReceiver", in order. The
// list is a copy, so a receiver may change the original.
void NotifyActionReceivers(std::vector<ObjectHandle> receivers);

}  // namespace vell
