// The blocks that hold objects.
#pragma once

#include <sanitizer/asan_interface.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace vell {

// A few freed blocks of each small size wait for the next objects of that size. Taking one back
// costs far less than the C library's malloc and free, which would otherwise be most of the cost of
// a short-lived object; and since the object-model lock already orders every creation and
// destruction, the cache needs no lock of its own. It holds about 64 KB at most. It lives in this
// header so that creating and destroying an object make no call for their memory.
class ObjectBlockCache {
 public:
  static constexpr size_t kGrain = 8;

  static constexpr size_t RoundUp(size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }

  // `size` is a whole number of grains.
  void* Take(size_t size) {
    const size_t bin = size / kGrain;
    if (bin >= kBins || mCounts[bin] == 0) return nullptr;
    void* block = mBlocks[bin][--mCounts[bin]];
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    return block;
  }

  bool Keep(void* block, size_t size) {
    const size_t bin = size / kGrain;
    if (bin >= kBins || mCounts[bin] == kDepth) return false;
    // A use of the dead object is still caught by the address sanitizer.
    ASAN_POISON_MEMORY_REGION(block, size);
    mBlocks[bin][mCounts[bin]++] = block;
    return true;
  }

 private:
  static constexpr size_t kBins = 256 / kGrain;
  static constexpr uint32_t kDepth = 16;

  std::array<std::array<void*, kDepth>, kBins> mBlocks{};
  std::array<uint32_t, kBins> mCounts{};
};

// Only the two functions below use it.
inline constinit ObjectBlockCache gObjectBlockCache;

// Call both under ObjectModelLock. A new block's bytes are not set; Nil when memory runs out.
inline void* AllocateObjectBlock(size_t size) {
  // Whole grains, so that a block fits every later object whose size rounds to the same.
  size = ObjectBlockCache::RoundUp(size);
  if (void* block = gObjectBlockCache.Take(size)) return block;
  return std::malloc(size);
}

// `size` is what the block was allocated with, or less.
inline void FreeObjectBlock(void* block, size_t size) {
  if (block && !gObjectBlockCache.Keep(block, ObjectBlockCache::RoundUp(size))) std::free(block);
}

}  // namespace vell
