#pragma once

#include <cstdint>
#include <string_view>

#include "base/bytes.h"
#include "core/exception/error_or.h"
#include "core/object/class_decl.h"
#include "core/object/handle.h"
#include "values/memory/byte_range.h"
#include "values/memory/growable_bytes.h"
#include "vell/memory_block.h"

namespace vell {

// The newer API's MemoryBlock: bytes of its own, or a wrapped pointer with or without a size. It
// starts empty. Every change of size either succeeds or, when memory runs out, gives false and
// changes nothing; wrapped memory is first copied into the block's own storage.
class MemoryBlockData {
 public:
  static constexpr uint64_t kUnknownSize = UINT64_MAX;

  uint8_t* Data() const { return mData; }
  // When the size is unknown this is kUnknownSize, or 0 for a view that Mid made.
  uint64_t Size() const { return mSize; }
  bool KnowsSize() const { return mKnowsSize; }
  bool OwnsData() const { return mKnowsSize && mData == mStorage.Data(); }
  // Only for a block that knows its size.
  std::string_view Bytes() const { return ViewBytes(mData, mSize); }

  bool IsLittleEndian() const { return mLittleEndian; }
  void SetLittleEndian(bool littleEndian) { mLittleEndian = littleEndian; }

  // A block of unknown size holds every range.
  bool Holds(uint64_t offset, uint64_t count) const {
    return !mKnowsSize || RangeFits(offset, count, mSize);
  }
  // Without a known size, an offset with its top bit set reaches back before the pointer.
  uint8_t* At(uint64_t offset) const { return mData + static_cast<int64_t>(offset); }

  // A value in the block's byte order. The caller has asked Holds().
  template <typename T>
  T Load(uint64_t offset) const {
    return mLittleEndian ? LoadUnaligned<T>(At(offset)) : LoadBigEndian<T>(At(offset));
  }
  template <typename T>
  void Store(uint64_t offset, T value) {
    StoreUnaligned(At(offset), mLittleEndian ? value : SwapEndian(value));
  }

  // A new block with the bytes of a range that this one holds, and with its byte order.
  ErrorOr<ObjectHandle> CopyOfRange(uint64_t offset, uint64_t count) const;

  // kUnknownSize stands for no size.
  void Wrap(void* pointer, uint64_t size);
  // A pointer whose size is unknown and reads as 0.
  void WrapView(void* pointer);

  // Copies owned bytes, but shares a wrapped pointer.
  [[nodiscard]] bool CopyFrom(const MemoryBlockData& other);

  // In these, `bytes` may lie inside the block itself.
  [[nodiscard]] bool Assign(std::string_view bytes);
  // Enlarges a block of known size to reach the end of the bytes.
  [[nodiscard]] bool WriteAt(uint64_t offset, std::string_view bytes);
  // Puts the bytes in place of a range that the block holds.
  [[nodiscard]] bool Replace(uint64_t offset, uint64_t count, std::string_view bytes);
  // Added bytes are zero.
  [[nodiscard]] bool Resize(uint64_t size);

 private:
  void Own(GrowableBytes storage);
  // Makes the block's bytes those of its own storage.
  void ShowStorage();

  uint8_t* mData = nullptr;
  uint64_t mSize = 0;
  bool mLittleEndian = true;
  bool mKnowsSize = true;
  GrowableBytes mStorage;
};

extern ClassDecl<MemoryBlockData> VellMemoryBlockClass;

// Null, after a failed check, for Nil and for an object of another class.
inline MemoryBlockData* GetMemoryBlockData(RuntimeObject* block) {
  return VellMemoryBlockClass.GetData(block);
}

// The error of these three is an OutOfMemoryException.
ErrorOr<ObjectHandle> NewMemoryBlockFromBytes(std::string_view bytes);
ErrorOr<bool> MemoryBlockResize(MemoryBlockData& block, uint64_t size);
ErrorOr<bool> MemoryBlockWriteAt(MemoryBlockData& block, uint64_t offset, std::string_view bytes);

}  // namespace vell
