#include "values/dictionary/hashed_pairs.h"

#include <algorithm>
#include <new>
#include <utility>

namespace vell {
namespace {

constexpr int kFewestChainBits = 4;
constexpr int kMostChainBits = 32;
constexpr size_t kChainsPerEntry = 2;

}  // namespace

bool HashedPairs::Append(uint64_t hash, Pair<ObjectHandle> pair) {
  if (Count() == mChains.size() / kChainsPerEntry && !Grow()) return false;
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
  uint32_t* link = &ChainOf(mEntries[index].hash);
  while (*link != index) link = &mEntries[*link].next;
  return *link;
}

void HashedPairs::Link(size_t index) {
  Entry& entry = mEntries[index];
  entry.next = std::exchange(ChainOf(entry.hash), static_cast<uint32_t>(index));
}

bool HashedPairs::Grow() {
  const int bits = std::max(mChainBits + 1, kFewestChainBits);
  if (bits > kMostChainBits) return false;
  try {
    std::vector<uint32_t> chains(size_t{1} << bits, kNone);
    mEntries.reserve(chains.size() / kChainsPerEntry);
    mChains = std::move(chains);
  } catch (const std::bad_alloc&) {
    return false;
  }
  mChainBits = bits;
  for (size_t index = 0; index < Count(); ++index) Link(index);
  return true;
}

}  // namespace vell
