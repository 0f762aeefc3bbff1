/*
 * Turns block headers into bytes and back, and checks the length and link of a header before they
 * become integers. Reads and writes pass through Seek, which clears the store's last error and
 * moves only when the remembered position differs. A failed one forgets that position and notes
 * the store's error for TakeError. Format or ReadFileHeader must run first, since the version they
 * set decides the byte order of lengths and links.
 */
#include "services/volume/block_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <utility>

#include "base/saturate.h"
#include "services/volume/fields.h"

namespace vell {
namespace {

constexpr uint32_t kVolumeMagic = 0x56465376;   // "VFSv"
constexpr uint32_t kBlockMagic = 0x426C6B53;    // "BlkS"
constexpr uint32_t kBlockTrailer = 0x426C6B45;  // "BlkE"

constexpr uint32_t kLittleEndianOffsetsVersion = 1;
constexpr uint32_t kNewestVersion = 3;

// Header and trailer take 32 bytes, which leaves at least 4 for data.
constexpr int64_t kShortestBlock = 36;
constexpr int64_t kLongestVolume = INT32_MAX;
// The longest block that is ever added or reused; a longer length is damage, not a cut.
constexpr int64_t kLongestCutBlock = 16384;

}  // namespace

bool BlockFile::Format() {
  mVersion = kNewestVersion;
  if (!mStore->SetLength(0)) return FailWithStoreError();
  return Write(0, Field(kVolumeMagic) + Field(mVersion));
}

bool BlockFile::ReadFileHeader() {
  char bytes[kFirstBlockPosition];
  if (!Read(0, bytes, sizeof bytes)) return false;
  FieldReader fields(bytes);
  // A wrong magic number or a newer version notes no error, so TakeError then gives EIO.
  if (fields.Next<uint32_t>() != kVolumeMagic) return false;
  mVersion = fields.Next<uint32_t>();
  return mVersion <= kNewestVersion;
}

std::endian BlockFile::ContentOrder() const {
  // Version 2 mixes the two orders: its contents are little-endian, but its lengths and links are
  // big-endian.
  return mVersion == kNewestVersion ? std::endian::big : std::endian::little;
}

std::endian BlockFile::OffsetOrder() const {
  return mVersion == kLittleEndianOffsetsVersion ? std::endian::little : std::endian::big;
}

bool BlockFile::Read(int64_t position, void* buffer, int64_t count) {
  uint32_t countRead = 0;
  if (!Seek(position) || !mStore->Read(buffer, count, &countRead) || countRead != count) {
    return FailWithStoreError();
  }
  mPosition = position + count;
  return true;
}

bool BlockFile::Write(int64_t position, std::string_view bytes) {
  if (!Seek(position) || !mStore->Write(bytes.data(), std::ssize(bytes))) {
    return FailWithStoreError();
  }
  mStore->Flush();
  // A failed flush shows only here; Seek set the error to 0, so an old one cannot be mistaken for
  // it.
  if (mStore->LastError() != 0) return FailWithStoreError();
  mPosition = position + std::ssize(bytes);
  return true;
}

std::optional<Block> BlockFile::ReadBlockHeader(int64_t position) {
  char bytes[kBlockHeaderSize];
  if (!Read(position, bytes, sizeof bytes)) return std::nullopt;

  FieldReader fields(bytes);
  Block block{.position = position};
  // A wrong magic number does not refuse the block; callers look at hasMagic themselves.
  block.hasMagic = fields.Next<uint32_t>() == kBlockMagic;
  block.owner = fields.Next<uint32_t>();
  block.sequence = fields.Next<uint32_t>();
  const auto length = fields.Next<double>(OffsetOrder());
  const auto next = fields.Next<double>(OffsetOrder());

  // Computed as a double, so that a huge length cannot overflow. A block of 40 bytes at 8 has its
  // last byte at 47, which must lie in the file.
  const double lastByte = static_cast<double>(position) + length - 1;
  if (length < kShortestBlock || length != std::trunc(length)) return std::nullopt;
  if (!IsOffsetInFile(lastByte) || !IsOffset(next)) return std::nullopt;
  block.length = Saturate<int64_t>(length);
  block.next = Saturate<int64_t>(next);
  return block;
}

bool BlockFile::WriteBlockHeader(const Block& block) {
  return Write(block.position, SerializeHeader(block));
}

bool BlockFile::EndsInsideBlock(int64_t position) {
  const int64_t left = Length() - position;
  if (left <= 0 || position < kFirstBlockPosition) return false;
  // Too little is left for a header, so the bytes count as a cut block whatever they hold.
  if (left < kBlockHeaderSize) return true;
  char bytes[kBlockHeaderSize];
  if (!Read(position, bytes, sizeof bytes)) return false;
  FieldReader fields(bytes);
  const bool hasMagic = fields.Next<uint32_t>() == kBlockMagic;
  fields.Next<uint32_t>();
  fields.Next<uint32_t>();
  const auto length = fields.Next<double>(OffsetOrder());
  return hasMagic && length > static_cast<double>(left) && length <= kLongestCutBlock;
}

std::optional<Block> BlockFile::AppendBlock(int64_t position, uint32_t owner, int64_t length,
                                            std::string_view data) {
  const Block block{.position = position, .owner = owner, .length = length};
  const int64_t lengthBefore = Length();
  if (block.position < kFirstBlockPosition || block.position > lengthBefore) return std::nullopt;
  if (block.position + length > kLongestVolume) {
    Fail(EFBIG);
    return std::nullopt;
  }

  std::string bytes = SerializeHeader(block).append(data);
  // Zeros fill the block up to its trailer: with a length of 40, 28 bytes of header and 4 of data
  // grow to 36. Data beyond that room would be cut off.
  bytes.resize(static_cast<size_t>(length - kBlockTrailerSize));
  if (!Write(block.position, bytes + Field(kBlockTrailer))) {
    // Write has noted its error already, so this call cannot replace it.
    mStore->SetLength(lengthBefore);
    return std::nullopt;
  }
  // What is left of a cut block may be longer than the new one, and then the file keeps its
  // length.
  mLength = std::max(lengthBefore, block.position + length);
  return block;
}

bool BlockFile::Fail(int64_t error) {
  mError = error;
  return false;
}

int64_t BlockFile::TakeError() {
  const int64_t error = std::exchange(mError, 0);
  return error != 0 ? error : EIO;
}

// The order and sizes must match what ReadBlockHeader takes apart: 4 + 4 + 4 + 8 + 8 = 28 bytes.
std::string BlockFile::SerializeHeader(const Block& block) const {
  return Field(kBlockMagic) + Field(block.owner) + Field(block.sequence) +
         Field(static_cast<double>(block.length), OffsetOrder()) +
         Field(static_cast<double>(block.next), OffsetOrder());
}

// The map has 32 bits for a position.
bool BlockFile::IsOffset(double offset) {
  // NaN fails the first comparison, and infinity the last.
  return offset == std::trunc(offset) && offset >= 0 && offset <= UINT32_MAX;
}

// The length is asked again before refusing, because a file that is only read here may have a
// writer elsewhere.
bool BlockFile::IsOffsetInFile(double offset) {
  if (!IsOffset(offset)) return false;
  const auto whole = Saturate<int64_t>(offset);
  return whole < mLength || whole < Length();
}

bool BlockFile::Seek(int64_t position) {
  mStore->SetLastError(0);
  return position == mPosition || mStore->SetPosition(position);
}

bool BlockFile::FailWithStoreError() {
  // A failure can leave the store's position anywhere, so the next Seek has to set it.
  mPosition = kUnknownPosition;
  return Fail(mStore->LastError());
}

}  // namespace vell
