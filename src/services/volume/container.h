// The lower half of a virtual volume: numbered internal files, each a chain of blocks. A file has
// no name, and no length but that of its blocks.
//
// File 1 begins in the first block, and holds the next id to hand out, the length of the serialised
// block map, and that map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "services/volume/block_file.h"
#include "services/volume/block_map.h"

namespace vell {

class VFSFile;

// The disk file is outside input, and its map may be older than its blocks. After a failure,
// Disk().TakeError() says why.
class VFSVolume {
 public:
  // Both give null on failure, and say why in `error`: an errno value, EIO for a damaged file.
  static std::unique_ptr<VFSVolume> Create(ByteStore diskFile, int64_t& error);
  static std::unique_ptr<VFSVolume> Open(ByteStore diskFile, int64_t& error);

  // Stores the map. No file is open by now.
  ~VFSVolume();

  BlockFile& Disk() { return mDisk; }

  // The id of a new file of one block. Ids are never used twice.
  std::optional<uint32_t> CreateFile();
  // How long a file stays open. Only files kept open count towards the limit, so that the volume
  // can still read and record what it needs, such as the length of one of them that is closed.
  enum class Use { kBrief, kKept };

  // Null for a file that cannot be found, and when too many are kept open.
  std::unique_ptr<VFSFile> OpenFile(uint32_t id, Use use = Use::kBrief);
  // An open file cannot be deleted.
  bool DeleteFile(uint32_t id);

  // Stores what has changed in the map.
  bool Flush();

 private:
  friend class VFSFile;

  // The blocks of one file as far as they have been followed, so that none is searched for twice.
  struct Chain {
    struct Link {
      int64_t position;
      int64_t end;  // The offset in the file at which the block's data ends.
    };

    int64_t End() const { return links.empty() ? 0 : links.back().end; }
    // False for a block that the chain has already.
    bool Append(const Block& block);

    std::vector<Link> links;
    std::unordered_set<int64_t> positions;
    size_t openCount = 0;
  };

  explicit VFSVolume(ByteStore diskFile) : mDisk(std::move(diskFile)) {}

  bool LoadBlockMap();
  void RebuildBlockMap();
  void ScanBlocks(int64_t position);
  bool StoreBlockMapFrom(size_t index);

  std::optional<Block> ReadBlock(int64_t position);
  std::optional<Block> FindFirstBlock(uint32_t id);
  std::optional<Block> MappedFirstBlock(uint32_t id);
  std::optional<Block> AllocateBlock(uint32_t owner, uint32_t sequence);
  std::optional<Block> FindOrAppendFreeBlock();
  int64_t EndOfBlocks();
  bool FreeBlock(Block block);

  BlockFile mDisk;
  BlockMap mMap;
  bool mMapMayBeStale = false;
  std::optional<int64_t> mEndOfBlocks;  // Where the next new block goes, once it is known.
  std::unordered_map<uint32_t, Chain> mChains;
  size_t mKeptCount = 0;
};

// An open internal file. Several may be open on one id, and each sees what the others write.
class VFSFile {
 public:
  VFSFile(const VFSFile&) = delete;
  VFSFile& operator=(const VFSFile&) = delete;
  ~VFSFile();

  // Whether the offset lies inside the file's blocks, or right at their end.
  bool Reaches(int64_t offset);

  // The count of bytes read, which falls short where the chain ends or is damaged.
  int64_t Read(int64_t offset, void* buffer, int64_t count);
  // Adds blocks as needed.
  bool Write(int64_t offset, std::string_view bytes);

 private:
  friend class VFSVolume;

  // Bytes that follow each other in the disk file.
  struct Extent {
    int64_t position;
    int64_t size;
  };

  enum class AtEnd { kStop, kGrow };

  VFSFile(VFSVolume& volume, uint32_t id, VFSVolume::Chain& chain, VFSVolume::Use use);

  std::optional<Extent> Locate(int64_t offset, AtEnd atEnd);
  bool FollowLink(AtEnd atEnd);
  bool Grow(Block last);
  std::optional<Block> ReadOwnBlock(int64_t position);

  VFSVolume& mVolume;
  uint32_t mId;
  VFSVolume::Chain& mChain;
  VFSVolume::Use mUse;
  int64_t mCheckedBlock = 0;  // The position of the block last seen to be this file's.
};

}  // namespace vell
