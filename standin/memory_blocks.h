// Memory blocks of both kinds, to and from plain bytes.
#pragma once

#include <string>
#include <string_view>

#include "standin/values.h"

namespace standin {

// A classic MemoryBlock and a Vell.Core.MemoryBlock, each with its own copy of the bytes.
Object NewClassicBlock(std::string_view bytes);
Object NewBlock(std::string_view bytes);

// The bytes of either kind of block, whose size is known. Nil has none.
std::string BlockBytes(RuntimeObject* block);

}  // namespace standin
