// The shape and the buffer of an array, without regard to what the elements mean.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "base/c_handle.h"
#include "base/check.h"
#include "vell/exception.h"

namespace vell {

inline constexpr int32_t kEmptyBound = -1;
inline constexpr int32_t kFirstGrowthCount = 16;
// An array that shrinks one element at a time looks for memory to give back only this often.
inline constexpr int32_t kRemovalsPerTrim = 64;

using ElementBlock = MallocHandle<void>;

// The C library merges the small blocks that wait for reuse when one of this size is freed.
inline constexpr size_t kLargeElementBlock = 64 * 1024;

// Pages of their own, outside the C library's heap; null where there are none to be had. They may
// be pages that an earlier block left, so their bytes are unknown.
class PageBlock {
 public:
  explicit PageBlock(size_t size);
  PageBlock(const PageBlock&) = delete;
  ~PageBlock();
  void* Get() const { return mPages; }

 private:
  void* mPages;
  size_t mSize;
};

// Elements that have left their array and whose references are still to be dropped.
struct DetachedElements {
  ElementBlock block;
  size_t count = 0;
};

// A passing view of a RuntimeArray or a StructureArray that moves elements as bytes. An operation
// that fails raises the language's exception and leaves the array as it was.
//
// The record shows the exact `bufferLength` that compiled code expects. The block behind it may be
// larger, so that growing or shrinking by one element at a time stays linear.
class ArrayStorage {
 public:
  template <typename Record>
  ArrayStorage(Record& record, size_t elementSize)
      : mBuffer(record.buffer),
        mBufferLength(record.bufferLength),
        mGrowthCount(record.growthCount),
        mBounds(record.upperBounds, static_cast<size_t>(record.dimensions)),
        mElementSize(elementSize) {}

  size_t Count() const;
  uint8_t* At(size_t position) const {
    return static_cast<uint8_t*>(mBuffer) + position * mElementSize;
  }

  // The position in the buffer of the element with these indexes.
  std::optional<size_t> MultiIndexOffset(int32_t first, va_list others) const;
  // One bound for each dimension.
  std::vector<int32_t> ReadBounds(int32_t first, va_list others) const;

  int64_t UpperBound(int64_t dimension) const;
  int64_t LowerBound(int64_t dimension) const;

  // Gives a new array its bounds and zeroed elements, or else leaves it empty. Raises nothing.
  void AllocateArrayBuffer(va_list bounds);

  // Changes the bound of a one-dimension array. New elements are zero.
  bool Resize(int32_t bound);
  // Changes all bounds; elements keep their indexes. Gives the old buffer, in which the elements
  // that stay in the array have been zeroed.
  DetachedElements ReshapeArray(std::span<const int32_t> bounds);
  // Empties the array in every dimension.
  DetachedElements Detach();

  // Makes room for one element of a one-dimension array, for the caller to fill.
  bool OpenGap(int32_t index);
  // Takes out an element that a one-dimension array is known to have.
  void CloseGap(int32_t index);

  void ShuffleArrayElements();

 private:
  bool Grow();
  bool Reserve(size_t length);
  bool Reallocate(size_t capacity);
  void SetExactLength(size_t length);
  void MoveSurvivors(uint8_t* destination, std::span<const int32_t> bounds);

  void*& mBuffer;
  uint64_t& mBufferLength;
  int32_t& mGrowthCount;
  std::span<int32_t> mBounds;
  size_t mElementSize;
};

// Reports an operation for one dimension that was given an array of several.
inline bool CheckOneDimension(int64_t dimensions) {
  return VELL_CHECK_AS(dimensions == 1, "1 == array->dimensions");
}

// Raises OutOfBoundsException unless the index lies from 0 to the bound.
inline bool CheckIndex(int32_t index, int32_t bound) {
  if (index >= 0 && index <= bound) return true;
  RaiseOutOfBoundsException();
  return false;
}

void SwapElements(void* buffer, size_t elementSize, size_t a, size_t b);

}  // namespace vell
