#pragma once

#include "core/exception/stack_crawl.h"

namespace vell {

// Has RuntimeStackCheck measure the calling thread against these bounds from now on.
void WatchStack(StackBounds stack);

}  // namespace vell
