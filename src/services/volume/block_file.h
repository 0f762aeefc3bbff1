// The disk file of a virtual volume: "VFSv", a version, and then blocks, back to back. A block is
//
//   "BlkS" | owner | sequence number | length (double) | next block (double) | data | "BlkE"
//
// Everything is big-endian, except the two doubles in version 1.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/files/data_file.h"

namespace vell {

inline constexpr int64_t kFirstBlockPosition = 8;
inline constexpr int64_t kBlockHeaderSize = 28;
inline constexpr int64_t kBlockTrailerSize = 4;

// A block's header, and where it stands.
struct Block {
  int64_t position = 0;
  uint32_t owner = 0;
  uint32_t sequence = 0;
  int64_t length = 0;  // With header and trailer.
  int64_t next = 0;    // The position of the owner's next block; 0 at the end of the chain.
  bool hasMagic = true;

  int64_t DataSize() const { return length - kBlockHeaderSize - kBlockTrailerSize; }
};

// Reads and writes blocks. Nothing is held back: a write that succeeds has left the process, so
// writes reach the file in order and a failure shows where it happens.
class BlockFile {
 public:
  explicit BlockFile(ByteStore store) : mStore(std::move(store)) {}

  // One of these comes first. Format empties the file and gives it the newest version.
  bool Format();
  bool ReadFileHeader();

  // That of the numbers inside the internal files.
  std::endian ContentOrder() const;

  int64_t Length() { return mLength = mStore->Length(); }
  // Both move all the bytes or fail.
  bool Read(int64_t position, void* buffer, int64_t count);
  bool Write(int64_t position, std::string_view bytes);

  // Nothing unless the block lies inside the file. Its successor may lie beyond the end of a file
  // that was cut short, which ends the chain there.
  std::optional<Block> ReadBlockHeader(int64_t position);
  bool WriteBlockHeader(const Block& block);
  // Whether the file ends inside a block that begins here: what is left of one that was cut short.
  bool EndsInsideBlock(int64_t position);
  // A new block without a successor, at the end of the file or over what is left of a block there
  // that was cut short. Zeros follow the data. A failure leaves no part of it.
  std::optional<Block> AppendBlock(int64_t position, uint32_t owner, int64_t length,
                                   std::string_view data = {});

  // Notes an errno value for TakeError, and gives false.
  bool Fail(int64_t error);
  // Why the latest operation on the volume failed; EIO when damage is all that is known.
  int64_t TakeError();

 private:
  static constexpr int64_t kUnknownPosition = -1;

  std::endian OffsetOrder() const;
  std::string SerializeHeader(const Block& block) const;
  static bool IsOffset(double offset);
  bool IsOffsetInFile(double offset);
  bool Seek(int64_t position);
  bool FailWithStoreError();

  ByteStore mStore;
  uint32_t mVersion = 0;
  int64_t mLength = 0;  // As last seen.
  int64_t mPosition = kUnknownPosition;
  int64_t mError = 0;
};

}  // namespace vell
