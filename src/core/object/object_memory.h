// The blocks that hold objects.
#pragma once

#include <cstddef>

namespace vell {

// Call both under ObjectModelLock. A new block's bytes are not set; Nil when memory runs out.
void* AllocateObjectBlock(size_t size);

// `size` is what the block was allocated with, or less.
void FreeObjectBlock(void* block, size_t size);

}  // namespace vell
