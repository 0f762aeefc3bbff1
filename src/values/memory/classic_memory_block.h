#pragma once

#include <cstdint>
#include <string_view>

#include "core/object/class_decl.h"
#include "core/object/handle.h"
#include "vell/classic_memory_block.h"

namespace vell {

// The classic MemoryBlock. One of known size owns its bytes, which come from malloc. One of unknown
// size points at foreign memory, and its mSize is 0.
struct MemoryBlockObject : RuntimeObject {
  // Empty when the size is unknown.
  std::string_view Bytes() const {
    return {reinterpret_cast<const char*>(mData), static_cast<size_t>(mSize)};
  }

  int64_t mSize;
  uint8_t* mData;
  bool mSizeKnown;
  bool mLittleEndian;
};

extern ClassDecl<MemoryBlockObject> MemoryBlockClass;

// Raises NilObjectException and gives null for Nil.
MemoryBlockObject* ClassicBlockOrRaise(RuntimeObject* block);

// A block of zeros, or a copy of the bytes. Nil, without raising, when there is no memory for it.
Handle<MemoryBlockObject> CreateMemoryBlock(int64_t size);
Handle<MemoryBlockObject> CreateMemoryBlock(std::string_view bytes);

// What memoryBlockSetSize does; false after it has raised.
bool SetMemoryBlockSize(MemoryBlockObject& block, int64_t size);

}  // namespace vell
