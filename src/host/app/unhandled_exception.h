#pragma once

#include "vell/types.h"

namespace vell {

// Offers an exception that nobody took to the application, and ends the application if that does
// not handle it either.
void UnhandledExceptionHook(RuntimeObject* exception);

}  // namespace vell
