#pragma once

#include <string_view>
#include <vector>

#include "core/object/class_decl.h"
#include "core/object/handle.h"

namespace vell {

// Calls a method without arguments on each receiver that has it, in order. The list is a copy, so a
// receiver may change the original, or free it.
void NotifyReceivers(std::vector<ObjectHandle> receivers, const InterfaceDecl& interface,
                     std::string_view method);

// The same for "PerformAction" of "ActionNotificationReceiver".
void NotifyActionReceivers(std::vector<ObjectHandle> receivers);

}  // namespace vell
