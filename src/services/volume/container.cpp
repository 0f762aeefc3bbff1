#include "services/volume/container.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

#include "services/volume/fields.h"

namespace vell {
namespace {

constexpr uint32_t kMetadataId = 1;
constexpr uint32_t kFirstFreeId = 2;
constexpr int64_t kCounterPosition = kFirstBlockPosition + kBlockHeaderSize;
constexpr int64_t kMapLengthOffset = 4;
constexpr int64_t kMapOffset = 8;

constexpr int64_t kFirstBlockLength = 40;
constexpr int64_t kNewBlockLength = 1024;
constexpr int64_t kShortestReusedBlock = 256;
constexpr int64_t kLongestReusedBlock = 16384;

constexpr size_t kMostOpenFiles = 32767;
constexpr int kMostMapPasses = 100;

BlockMap::Entry EntryFor(const Block& block) {
  return {.position = static_cast<uint32_t>(block.position),
          .owner = block.owner,
          .sequence = block.owner == kNoOwner ? 0 : block.sequence};
}

bool IsReusable(const Block& block) {
  return block.hasMagic && block.owner == kNoOwner && block.length >= kShortestReusedBlock &&
         block.length <= kLongestReusedBlock;
}

}  // namespace

std::unique_ptr<VFSVolume> VFSVolume::Create(ByteStore diskFile, int64_t& error) {
  std::unique_ptr<VFSVolume> volume(new VFSVolume(std::move(diskFile)));
  BlockFile& disk = volume->mDisk;
  if (!disk.Format() ||
      !disk.AppendBlock(kFirstBlockPosition, kMetadataId, kFirstBlockLength, Field(kFirstFreeId))) {
    error = disk.TakeError();
    return nullptr;
  }
  return volume;
}

std::unique_ptr<VFSVolume> VFSVolume::Open(ByteStore diskFile, int64_t& error) {
  std::unique_ptr<VFSVolume> volume(new VFSVolume(std::move(diskFile)));
  BlockFile& disk = volume->mDisk;
  const std::optional<Block> first =
      disk.ReadFileHeader() ? disk.ReadBlockHeader(kFirstBlockPosition) : std::nullopt;
  if (!first || !first->hasMagic || first->owner != kMetadataId) {
    error = disk.TakeError();
    return nullptr;
  }

  if (!volume->LoadBlockMap()) {
    volume->RebuildBlockMap();
    volume->Flush();
  }
  return volume;
}

VFSVolume::~VFSVolume() { Flush(); }

std::optional<uint32_t> VFSVolume::CreateFile() {
  char counter[sizeof(uint32_t)];
  if (!mDisk.Read(kCounterPosition, counter, sizeof counter)) return std::nullopt;
  const auto id = FieldReader(counter).Next<uint32_t>();
  if (id < kFirstFreeId || id == UINT32_MAX) return std::nullopt;
  if (!mDisk.Write(kCounterPosition, Field(id + 1))) return std::nullopt;

  // A damaged counter must not make the new file one with an old one.
  if (mMap.Find(id) || mChains.contains(id)) return std::nullopt;
  if (!AllocateBlock(id, 0)) return std::nullopt;
  return id;
}

std::unique_ptr<VFSFile> VFSVolume::OpenFile(uint32_t id, Use use) {
  if (use == Use::kKept && mKeptCount == kMostOpenFiles) {
    mDisk.Fail(EMFILE);
    return nullptr;
  }
  if (!mChains.contains(id)) {
    const std::optional<Block> first = FindFirstBlock(id);
    if (!first) return nullptr;
    mChains[id].Append(*first);
  }
  return std::unique_ptr<VFSFile>(new VFSFile(*this, id, mChains[id], use));
}

bool VFSVolume::DeleteFile(uint32_t id) {
  const auto chain = mChains.find(id);
  if (chain != mChains.end() && chain->second.openCount > 0) return mDisk.Fail(EBUSY);
  std::optional<Block> block = FindFirstBlock(id);
  if (!block || !FreeBlock(*block)) return false;
  mChains.erase(id);

  // The file is gone with its first block. A chain that loops ends at a block already freed.
  while (block->next != 0) {
    block = ReadBlock(block->next);
    if (!block || !block->hasMagic || block->owner != id || !FreeBlock(*block)) break;
  }
  return true;
}

// Storing the map can add blocks to it, which takes another pass.
bool VFSVolume::Flush() {
  for (int pass = 0; pass < kMostMapPasses; ++pass) {
    const std::optional<size_t> firstChange = mMap.FirstChange();
    if (!firstChange) return true;
    mMap.ForgetChanges();
    if (!StoreBlockMapFrom(*firstChange)) {
      mMap.NoteChange(*firstChange);
      return false;
    }
  }
  return false;
}

bool VFSVolume::LoadBlockMap() {
  const std::unique_ptr<VFSFile> file = OpenFile(kMetadataId);
  char field[sizeof(uint32_t)];
  if (!file || file->Read(kMapLengthOffset, field, sizeof field) != sizeof field) return false;
  const auto length = FieldReader(field).Next<uint32_t>();
  if (length > mDisk.Length()) return false;

  std::string bytes(length, '\0');
  if (file->Read(kMapOffset, bytes.data(), length) != length) return false;
  std::optional<BlockMap> map = BlockMap::Deserialize(bytes);
  if (!map) return false;
  mMap = std::move(*map);
  mMapMayBeStale = true;
  return true;
}

// A damaged header ends a scan, so the old map is asked for the blocks that lie behind one.
void VFSVolume::RebuildBlockMap() {
  const BlockMap old = std::exchange(mMap, {});
  ScanBlocks(kFirstBlockPosition);
  for (const BlockMap::Entry& entry : old.Entries()) ScanBlocks(entry.position);
  mMapMayBeStale = false;
}

void VFSVolume::ScanBlocks(int64_t position) {
  while (!mMap.Contains(static_cast<uint32_t>(position))) {
    const std::optional<Block> block = mDisk.ReadBlockHeader(position);
    if (!block) return;
    mMap.Add(EntryFor(*block));
    position += block->length;
  }
}

// The counts come last, so that they never promise entries that are not there yet.
bool VFSVolume::StoreBlockMapFrom(size_t index) {
  const std::unique_ptr<VFSFile> file = OpenFile(kMetadataId);
  if (!file) return false;
  const auto length = static_cast<uint32_t>(BlockMap::SerializedOffset(mMap.Entries().size()));
  const std::string head = Field(length) + mMap.SerializeHead();
  const auto entriesOffset = kMapOffset + static_cast<int64_t>(BlockMap::SerializedOffset(index));
  return file->Write(entriesOffset, mMap.SerializeEntries(index)) &&
         file->Write(kMapLengthOffset, head);
}

// A length that a damaged byte made longer would take in the blocks that follow, and hand their
// bytes to the block's owner to write over. A block ends where the next whole block begins.
std::optional<Block> VFSVolume::ReadBlock(int64_t position) {
  std::optional<Block> block = mDisk.ReadBlockHeader(position);
  if (!block) return std::nullopt;
  for (auto inside = mMap.NextPosition(static_cast<uint32_t>(position));
       inside && *inside < position + block->length; inside = mMap.NextPosition(*inside)) {
    const std::optional<Block> next = mDisk.ReadBlockHeader(*inside);
    if (!next || !next->hasMagic) continue;
    block->length = *inside - position;
    return block->DataSize() > 0 ? block : std::nullopt;
  }
  return block;
}

std::optional<Block> VFSVolume::FindFirstBlock(uint32_t id) {
  if (id == kNoOwner) return std::nullopt;
  if (id == kMetadataId) return ReadBlock(kFirstBlockPosition);

  const std::optional<Block> block = MappedFirstBlock(id);
  if (block || !mMapMayBeStale) return block;
  RebuildBlockMap();
  return MappedFirstBlock(id);
}

std::optional<Block> VFSVolume::MappedFirstBlock(uint32_t id) {
  const std::optional<size_t> index = mMap.Find(id);
  if (!index) return std::nullopt;
  const std::optional<Block> block = ReadBlock(mMap.Entries()[*index].position);
  return block && block->owner == id && block->sequence == 0 ? block : std::nullopt;
}

std::optional<Block> VFSVolume::AllocateBlock(uint32_t owner, uint32_t sequence) {
  std::optional<Block> block = FindOrAppendFreeBlock();
  if (!block) return std::nullopt;
  block->owner = owner;
  block->sequence = sequence;
  block->next = 0;
  if (!mDisk.WriteBlockHeader(*block)) return std::nullopt;
  mMap.Set(EntryFor(*block));
  return block;
}

std::optional<Block> VFSVolume::FindOrAppendFreeBlock() {
  // A block that cannot be read, such as one that a cut took away, is passed over like one that
  // is too short or too long: were it to stop the search, the volume could take nothing more.
  const int64_t length = mDisk.Length();
  for (auto index = mMap.Find(kNoOwner); index; index = mMap.Find(kNoOwner, *index + 1)) {
    const uint32_t position = mMap.Entries()[*index].position;
    const std::optional<Block> block = position < length ? ReadBlock(position) : std::nullopt;
    if (!block) continue;
    if (IsReusable(*block)) return block;
    if (block->owner != kNoOwner) mMap.Set(EntryFor(*block));
  }
  const std::optional<Block> block = mDisk.AppendBlock(EndOfBlocks(), kNoOwner, kNewBlockLength);
  if (!block) return std::nullopt;
  mEndOfBlocks = block->position + block->length;
  // The block that was cut short may be in the map.
  if (mMap.Contains(static_cast<uint32_t>(block->position))) {
    mMap.Set(EntryFor(*block));
  } else {
    mMap.Add(EntryFor(*block));
  }
  return block;
}

// A file can end inside a block that was cut short, by a copy that stopped, say. A new block takes
// its place, since one at the end of the file would lie inside it, and become its owner's data.
int64_t VFSVolume::EndOfBlocks() {
  if (mEndOfBlocks) return *mEndOfBlocks;
  // A map that is older than a cut may name blocks beyond the end, which say nothing of it.
  const int64_t length = mDisk.Length();
  int64_t position = kFirstBlockPosition;
  for (const BlockMap::Entry& entry : mMap.Entries()) {
    if (entry.position < length) position = std::max<int64_t>(position, entry.position);
  }
  while (position < length) {
    const std::optional<Block> block = mDisk.ReadBlockHeader(position);
    if (!block) break;
    position += block->length;
  }
  mEndOfBlocks = mDisk.EndsInsideBlock(position) ? position : length;
  return *mEndOfBlocks;
}

bool VFSVolume::FreeBlock(Block block) {
  block.owner = kNoOwner;
  if (!mDisk.WriteBlockHeader(block)) return false;
  mMap.Set(EntryFor(block));
  return true;
}

}  // namespace vell
