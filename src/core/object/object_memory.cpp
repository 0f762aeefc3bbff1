#include "core/object/object_memory.h"

#include <sanitizer/asan_interface.h>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace vell {
namespace {

constexpr size_t kGrain = 8;

size_t Grains(size_t size) { return (size + kGrain - 1) / kGrain; }

// A few freed blocks of each small size wait for the next objects of that size. Taking one back
// costs far less than the C library's malloc and free, which would otherwise be most of the cost of
// a short-lived object; and since the object-model lock already orders every creation and
// destruction, the cache needs no lock of its own. It holds about 64 KB at most.
class SmallBlockCache {
 public:
  void* Take(size_t size) {
    Bin* bin = BinFor(size);
    if (!bin || bin->count == 0) return nullptr;
    void* block = bin->blocks[--bin->count];
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    return block;
  }

  bool Keep(void* block, size_t size) {
    Bin* bin = BinFor(size);
    if (!bin || bin->count == kDepth) return false;
    // A use of the dead object is still caught by the address sanitizer.
    ASAN_POISON_MEMORY_REGION(block, size);
    bin->blocks[bin->count++] = block;
    return true;
  }

 private:
  static constexpr size_t kBins = 256 / kGrain;
  static constexpr uint32_t kDepth = 16;

  struct Bin {
    std::array<void*, kDepth> blocks;
    uint32_t count;
  };

  Bin* BinFor(size_t size) { return Grains(size) < kBins ? &mBins[Grains(size)] : nullptr; }

  std::array<Bin, kBins> mBins{};
};

constinit SmallBlockCache sCache;

}  // namespace

void* AllocateObjectBlock(size_t size) {
  // Whole grains, so that a block fits every later object whose size rounds to the same.
  size = Grains(size) * kGrain;
  if (void* block = sCache.Take(size)) return block;
  return std::malloc(size);
}

void FreeObjectBlock(void* block, size_t size) {
  if (block && !sCache.Keep(block, Grains(size) * kGrain)) std::free(block);
}

}  // namespace vell
