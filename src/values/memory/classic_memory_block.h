#pragma once

#include <cstdint>
#include <string_view>

#include "base/bytes.h"
#include "core/object/class_decl.h"
#include "core/object/handle.h"
#include "values/memory/byte_range.h"
#include "vell/classic_memory_block.h"
#include "vell/exception.h"

namespace vell {

// The classic MemoryBlock. One of known size owns its bytes, which come from malloc. One of unknown
// size points at foreign memory, and its mSize is 0.
struct MemoryBlockObject : RuntimeObject {
  // Empty when the size is unknown.
  std::string_view Bytes() const { return ViewBytes(mData, static_cast<size_t>(mSize)); }

  // Whether the range is inside mSize, which for a block of unknown size only an empty one is.
  bool Contains(int64_t offset, int64_t count) const {
    return RangeFits(static_cast<uint64_t>(offset), static_cast<uint64_t>(count),
                     static_cast<uint64_t>(mSize));
  }

  int64_t mSize;
  uint8_t* mData;
  bool mSizeKnown;
  bool mLittleEndian;
};

extern ClassDecl<MemoryBlockObject> MemoryBlockClass;

// A block of zeros, or a copy of the bytes. Nil, without raising, when there is no memory for it.
Handle<MemoryBlockObject> CreateMemoryBlock(int64_t size);
Handle<MemoryBlockObject> CreateMemoryBlock(std::string_view bytes);

// What memoryBlockSetSize does; false after it has raised.
bool SetMemoryBlockSize(MemoryBlockObject& block, int64_t size);

// The same for a block of known size that gets larger, without a copy where the heap allows.
bool EnlargeMemoryBlock(MemoryBlockObject& block, int64_t size);

}  // namespace vell
