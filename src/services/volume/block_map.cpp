/*
 * Keeps the entries in the order they were added, with two indexes beside them: one by position,
 * and one by owner for entries with sequence number 0. Add and Set update these together and note
 * the lowest changed index, from which a caller can store the map again. Entries are never
 * removed, so an index stays valid.
 */
#include "services/volume/block_map.h"

#include <algorithm>

#include "services/volume/fields.h"

namespace vell {
namespace {

constexpr uint32_t kMapTag = 0x424D6170;  // "BMap"
constexpr size_t kHeadSize = 8;
constexpr size_t kEntrySize = 12;

}  // namespace

std::optional<BlockMap> BlockMap::Deserialize(std::string_view bytes) {
  if (bytes.size() < kHeadSize) return std::nullopt;
  FieldReader fields(bytes.data());
  if (fields.Next<uint32_t>() != kMapTag) return std::nullopt;
  const auto count = fields.Next<uint32_t>();
  // Checked before the loop, which reads without bounds: 2 entries need 8 + 2 * 12 = 32 bytes.
  if (bytes.size() < SerializedOffset(count)) return std::nullopt;

  BlockMap map;
  for (uint32_t index = 0; index < count; ++index) {
    map.Add({.position = fields.Next<uint32_t>(),
             .owner = fields.Next<uint32_t>(),
             .sequence = fields.Next<uint32_t>()});
  }
  // Add noted each entry as changed, though they are just as stored.
  map.ForgetChanges();
  return map;
}

void BlockMap::Add(const Entry& entry) {
  const size_t index = mEntries.size();
  mEntries.push_back(entry);
  mIndexByPosition.emplace(entry.position, index);
  if (entry.sequence == 0) mFirstBlocks.emplace(entry.owner, index);
  NoteChange(index);
}

void BlockMap::Set(const Entry& entry) {
  const auto found = mIndexByPosition.find(entry.position);
  if (found == mIndexByPosition.end()) return;
  const size_t index = found->second;
  // Must come before the entry is replaced, as the key holds its old owner.
  mFirstBlocks.erase({mEntries[index].owner, index});
  mEntries[index] = entry;
  if (entry.sequence == 0) mFirstBlocks.emplace(entry.owner, index);
  NoteChange(index);
}

std::optional<uint32_t> BlockMap::NextPosition(uint32_t position) const {
  const auto found = mIndexByPosition.upper_bound(position);
  if (found == mIndexByPosition.end()) return std::nullopt;
  return found->first;
}

std::optional<size_t> BlockMap::Find(uint32_t owner, size_t startIndex) const {
  // Pairs sort by owner, then index. With {0, 3}, {0, 7} and {5, 1}, a search for owner 0 from 4
  // gives 7, and from 8 lands on owner 5, so nothing is found.
  const auto found = mFirstBlocks.lower_bound({owner, startIndex});
  if (found == mFirstBlocks.end() || found->first != owner) return std::nullopt;
  return found->second;
}

size_t BlockMap::SerializedOffset(size_t index) { return kHeadSize + index * kEntrySize; }

std::string BlockMap::SerializeHead() const {
  return Field(kMapTag) + Field(static_cast<uint32_t>(mEntries.size()));
}

std::string BlockMap::SerializeEntries(size_t startIndex) const {
  std::string bytes;
  for (size_t index = startIndex; index < mEntries.size(); ++index) {
    const Entry& entry = mEntries[index];
    bytes += Field(entry.position) + Field(entry.owner) + Field(entry.sequence);
  }
  return bytes;
}

void BlockMap::NoteChange(size_t index) {
  // Changes at 9 and then 4 leave 4.
  mFirstChange = std::min(index, mFirstChange.value_or(index));
}

}  // namespace vell
