/*
 * Keeps the pairs in one dense array, over which chains of indexes join entries whose hashes share
 * a remainder. mChains holds the start of each chain, the entries hold the rest. Growth links
 * every entry anew, while removal mends the links before it moves an entry.
 */
#include "values/dictionary/hashed_pairs.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

namespace vell {
namespace {

constexpr size_t kFirstCapacity = 8;
// Keeps chain numbers within 32 bits: here ChainCountFor starts its search at 2505397589.
constexpr size_t kLastCapacity = size_t{1} << 30;
constexpr size_t kChainsPerEntry = 2;

bool IsPrime(size_t odd) {
  for (size_t divisor = 3; divisor * divisor <= odd; divisor += 2) {
    if (odd % divisor == 0) return false;
  }
  return true;
}

// Not one next to a power of two, for which the halves of a hash would cancel each other out.
size_t ChainCountFor(size_t capacity) {
  // A capacity of 8 gives 16 + 2 = 18, made odd as 19, which is prime.
  size_t count = (capacity * kChainsPerEntry + capacity / 3) | 1;
  while (!IsPrime(count)) count += 2;
  return count;
}

}  // namespace

HashedPairs& HashedPairs::operator=(HashedPairs&& other) noexcept {
  std::swap(mEntries, other.mEntries);
  std::swap(mCount, other.mCount);
  std::swap(mCapacity, other.mCapacity);
  std::swap(mChains, other.mChains);
  std::swap(mChainCount, other.mChainCount);
  return *this;
}

HashedPairs::~HashedPairs() { std::destroy_n(mEntries.get(), mCount); }

Pair<ObjectHandle> HashedPairs::Take(size_t index) {
  LinkTo(index) = mEntries[index].next;
  const size_t last = --mCount;
  if (index != last) {
    // LinkTo reads the hash in the last slot, so this comes before the swap. Taking index 1 of 4
    // pairs turns the link to 3 into a link to 1.
    LinkTo(last) = static_cast<uint32_t>(index);
    std::swap(mEntries[index], mEntries[last]);
  }
  return std::move(mEntries[last].pair);
}

uint32_t& HashedPairs::LinkTo(size_t index) {
  // The index must already be linked, for the walk does not stop at a chain's end.
  uint32_t* link = &mChains[ChainOf(mEntries[index].hash)];
  while (*link != index) link = &mEntries[*link].next;
  return *link;
}

bool HashedPairs::Reserve(size_t count) { return count <= mCapacity || GrowTo(count); }

bool HashedPairs::Grow() { return GrowTo(std::max(2 * Count(), kFirstCapacity)); }

bool HashedPairs::GrowTo(size_t capacity) {
  if (capacity > kLastCapacity) return false;
  if (!Reallocate(mEntries, capacity * sizeof(Entry))) return false;
  const size_t chainCount = ChainCountFor(capacity);
  MallocHandle<uint32_t[]> chains(
      static_cast<uint32_t*>(std::malloc(chainCount * sizeof(uint32_t))));
  // On failure mCapacity and the old chains are as they were, and still serve the entries.
  if (!chains) return false;
  std::fill_n(chains.get(), chainCount, kNone);
  mChains = std::move(chains);
  mChainCount = FixedDivisor(static_cast<uint32_t>(chainCount));
  mCapacity = capacity;
  for (size_t index = 0; index < Count(); ++index) Link(index);
  return true;
}

}  // namespace vell
