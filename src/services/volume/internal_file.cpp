// Reading and writing along a chain of blocks.

#include <algorithm>

#include "services/volume/container.h"

namespace vell {

bool VFSVolume::Chain::Append(const Block& block) {
  // A position met before means that the links run in a circle. Refusing it ends the walk.
  if (!positions.insert(block.position).second) return false;
  // Ends add up along the chain: blocks with 100 and 200 data bytes get the ends 100 and 300.
  links.push_back({.position = block.position, .end = End() + block.DataSize()});
  return true;
}

VFSFile::VFSFile(VFSVolume& volume, uint32_t id, VFSVolume::Chain& chain, VFSVolume::Use use)
    : mVolume(volume), mId(id), mChain(chain), mUse(use) {
  ++mChain.openCount;
  if (mUse == VFSVolume::Use::kKept) ++mVolume.mKeptCount;
}

VFSFile::~VFSFile() {
  --mChain.openCount;
  if (mUse == VFSVolume::Use::kKept) --mVolume.mKeptCount;
}

bool VFSFile::Reaches(int64_t offset) {
  while (mChain.End() < offset) {
    if (!FollowLink(AtEnd::kStop)) return false;
  }
  return true;
}

// Stops at the end of the chain or at the first failure and gives the bytes read so far, so
// callers compare the result with the count they asked for.
int64_t VFSFile::Read(int64_t offset, void* buffer, int64_t count) {
  int64_t done = 0;
  while (done < count) {
    const std::optional<Extent> extent = Locate(offset + done, AtEnd::kStop);
    if (!extent) break;
    const int64_t size = std::min(extent->size, count - done);
    if (!mVolume.mDisk.Read(extent->position, static_cast<char*>(buffer) + done, size)) break;
    done += size;
  }
  return done;
}

// Works block by block and grows the chain as needed. After a failure the pieces already written
// stay.
bool VFSFile::Write(int64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    const std::optional<Extent> extent = Locate(offset, AtEnd::kGrow);
    if (!extent) return false;
    const std::string_view piece = bytes.substr(0, static_cast<size_t>(extent->size));
    if (!mVolume.mDisk.Write(extent->position, piece)) return false;
    offset += std::ssize(piece);
    bytes.remove_prefix(piece.size());
  }
  return true;
}

// From the offset to the end of its block.
std::optional<VFSFile::Extent> VFSFile::Locate(int64_t offset, AtEnd atEnd) {
  // An end lies outside its block, so an offset equal to End() needs one more block. Reaches asks
  // only whether the bytes before the offset are there, hence its plain `<`.
  while (mChain.End() <= offset) {
    if (!FollowLink(atEnd)) return std::nullopt;
  }
  // Finds the first block that ends after the offset. With the ends 100 and 300, offset 100 falls
  // in the second block: start is 100 and 200 bytes are left.
  const auto link = std::partition_point(mChain.links.begin(), mChain.links.end(),
                                         [&](const auto& each) { return each.end <= offset; });
  if (link->position != mCheckedBlock && !ReadOwnBlock(link->position)) return std::nullopt;

  const int64_t start = link == mChain.links.begin() ? 0 : std::prev(link)->end;
  return Extent{.position = link->position + kBlockHeaderSize + (offset - start),
                .size = link->end - offset};
}

bool VFSFile::FollowLink(AtEnd atEnd) {
  // Read from disk again, because the link may have been set since the block joined the chain.
  const std::optional<Block> last = ReadOwnBlock(mChain.links.back().position);
  if (!last) return false;
  if (last->next == 0) return atEnd == AtEnd::kGrow && Grow(*last);
  const std::optional<Block> next = ReadOwnBlock(last->next);
  return next && mChain.Append(*next);
}

// The new block is whole before anything points to it.
bool VFSFile::Grow(Block last) {
  const std::optional<Block> added = mVolume.AllocateBlock(mId, last.sequence + 1);
  if (!added) return false;
  last.next = added->position;
  if (!mVolume.mDisk.WriteBlockHeader(last)) return false;
  mCheckedBlock = added->position;
  return mChain.Append(*added);
}

std::optional<Block> VFSFile::ReadOwnBlock(int64_t position) {
  const std::optional<Block> block = mVolume.ReadBlock(position);
  // A link into another file's block counts as a failure, which keeps reads and writes within this
  // file's own blocks.
  if (!block || block->owner != mId) return std::nullopt;
  mCheckedBlock = position;
  return block;
}

}  // namespace vell
