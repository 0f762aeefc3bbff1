#include "values/dictionary/hashed_pairs.h"

#include <algorithm>
#include <new>
#include <utility>

namespace vell {
namespace {

constexpr size_t kFirstCapacity = 8;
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
  size_t count = (capacity * kChainsPerEntry + capacity / 3) | 1;
  while (!IsPrime(count)) count += 2;
  return count;
}

}  // namespace

bool HashedPairs::Append(uint64_t hash, Pair<ObjectHandle> pair) {
  if (Count() == mEntries.capacity() && !Grow()) return false;
  mEntries.push_back({std::move(pair), hash, kNone});
  Link(Count() - 1);
  return true;
}

Pair<ObjectHandle> HashedPairs::Take(size_t index) {
  LinkTo(index) = mEntries[index].next;
  const size_t last = Count() - 1;
  if (index != last) {
    LinkTo(last) = static_cast<uint32_t>(index);
    std::swap(mEntries[index], mEntries[last]);
  }
  Pair<ObjectHandle> taken = std::move(mEntries.back().pair);
  mEntries.pop_back();
  return taken;
}

uint32_t& HashedPairs::LinkTo(size_t index) {
  uint32_t* link = &mChains[ChainOf(mEntries[index].hash)];
  while (*link != index) link = &mEntries[*link].next;
  return *link;
}

void HashedPairs::Link(size_t index) {
  Entry& entry = mEntries[index];
  entry.next = std::exchange(mChains[ChainOf(entry.hash)], static_cast<uint32_t>(index));
}

bool HashedPairs::Grow() {
  const size_t capacity = std::max(2 * Count(), kFirstCapacity);
  if (capacity > kLastCapacity) return false;
  try {
    std::vector<uint32_t> chains(ChainCountFor(capacity), kNone);
    mEntries.reserve(capacity);
    mChains = std::move(chains);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (size_t index = 0; index < Count(); ++index) Link(index);
  return true;
}

}  // namespace vell
