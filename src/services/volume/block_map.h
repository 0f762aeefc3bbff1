#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vell {

// The owner of the blocks that belong to no file.
inline constexpr uint32_t kNoOwner = 0;

// Which internal file owns each block of a volume. It only saves reading every block's header:
// where the two disagree, the header is right.
class BlockMap {
 public:
  struct Entry {
    uint32_t position;
    uint32_t owner;
    uint32_t sequence;  // The block's place in its owner's chain, from 0.
  };

  // Nothing unless the bytes are a whole serialised map.
  static std::optional<BlockMap> Deserialize(std::string_view bytes);

  const std::vector<Entry>& Entries() const { return mEntries; }
  bool Contains(uint32_t position) const { return mIndexByPosition.contains(position); }
  // The nearest position of a block after this one.
  std::optional<uint32_t> NextPosition(uint32_t position) const;

  void Add(const Entry& entry);
  // An unknown position changes nothing.
  void Set(const Entry& entry);

  // The index of the first entry from `startIndex` on that has this owner and the sequence number
  // 0: the first block of a file, or a free block.
  std::optional<size_t> Find(uint32_t owner, size_t startIndex = 0) const;

  // The serialised map is its head followed by all its entries.
  static size_t SerializedOffset(size_t index);
  std::string SerializeHead() const;
  std::string SerializeEntries(size_t startIndex) const;

  // Entries before this one are as they were stored; nothing when all are.
  std::optional<size_t> FirstChange() const { return mFirstChange; }
  void ForgetChanges() { mFirstChange.reset(); }
  void NoteChange(size_t index);

 private:
  std::vector<Entry> mEntries;
  std::map<uint32_t, size_t> mIndexByPosition;
  std::set<std::pair<uint32_t, size_t>> mFirstBlocks;  // Owner and index.
  std::optional<size_t> mFirstChange;
};

}  // namespace vell
