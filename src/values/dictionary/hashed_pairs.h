#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include "base/c_handle.h"
#include "base/hash.h"
#include "core/object/handle.h"
#include "values/dictionary/key_search.h"

namespace vell {

// Pairs of Variants in the order in which they were added, with hash chains over them.
class HashedPairs {
 public:
  HashedPairs() = default;
  HashedPairs(HashedPairs&& other) noexcept { *this = std::move(other); }
  // The former pairs go to `other`, so that nothing is released here.
  HashedPairs& operator=(HashedPairs&& other) noexcept;
  ~HashedPairs();

  size_t Count() const { return mCount; }
  Pair<ObjectHandle>& At(size_t index) { return mEntries[index].pair; }

  // `matches(key)` is asked about the keys with this hash. It gives nothing to abandon the search,
  // as it must when it has changed these pairs. Inlined into every look-up, with its `matches`.
  template <typename Matches>
  [[gnu::always_inline]] std::optional<KeyPlace> Search(uint64_t hash, Matches matches) const {
    const uint32_t first = mChains ? mChains[ChainOf(hash)] : kNone;
    for (uint32_t index = first; index != kNone; index = mEntries[index].next) {
      if (mEntries[index].hash != hash) continue;
      const std::optional<bool> isMatch = matches(mEntries[index].pair.key.Get());
      if (!isMatch) return std::nullopt;
      if (*isMatch) return KeyPlace{index, true};
    }
    return KeyPlace{Count(), false};
  }

  // False when memory runs out.
  bool Append(uint64_t hash, Pair<ObjectHandle>&& pair) {
    if (mCount == mCapacity && !Grow()) return false;
    new (&mEntries[mCount]) Entry{std::move(pair), hash, kNone};
    Link(mCount++);
    return true;
  }
  // Makes room for `count` pairs in all, no more. False when memory runs out.
  bool Reserve(size_t count);

  // The last pair moves into the index.
  Pair<ObjectHandle> Take(size_t index);

 private:
  static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

  struct Entry {
    Pair<ObjectHandle> pair;
    uint64_t hash;
    uint32_t next;
  };

  // The number of chains is prime, which spreads any pattern in the hashes and yet leaves a run of
  // similar keys close together in memory.
  uint32_t ChainOf(uint64_t hash) const {
    return mChainCount.Remainder(static_cast<uint32_t>(hash ^ hash >> 32));
  }

  uint32_t& LinkTo(size_t index);
  void Link(size_t index) {
    Entry& entry = mEntries[index];
    entry.next = std::exchange(mChains[ChainOf(entry.hash)], static_cast<uint32_t>(index));
  }
  bool Grow();
  bool GrowTo(size_t capacity);

  // Grown with realloc, which spares a large table its copy; a handle may move as plain bytes.
  MallocHandle<Entry[]> mEntries;
  size_t mCount = 0;
  size_t mCapacity = 0;
  MallocHandle<uint32_t[]> mChains;  // The first entry of each.
  FixedDivisor mChainCount;
};

}  // namespace vell
