/*
 * Gives a classic MemoryBlock the read, write and seek behaviour of a file. A write may enlarge
 * the block beyond what it needs, so mLength tells how much is in use and the block's own size how
 * much is there. Close cuts the spare part off, and must run before the block is let go.
 */
#include "services/streams/memory_block_mechanism.h"

#include <algorithm>
#include <cstring>

#include "base/check.h"
#include "base/saturate.h"

namespace vell {
namespace {

constexpr int64_t kSmallestGrowth = 32;
constexpr int64_t kLargestGrowth = 1 << 20;

bool IsAddressable(int64_t position) { return position >= 0 && position <= INT32_MAX; }

}  // namespace

void MemoryBlockMechanism::Open(RuntimeObject* block) {
  vell::Handle<MemoryBlockObject> opened(MemoryBlockClass.RecordOrRaise(block));
  if (!opened) return;
  // Closing can trim the old block, which may be the very one being opened, so it comes before the
  // length is taken.
  Close();
  mBlock = std::move(opened);
  mLength = mBlock->mSize;
}

bool MemoryBlockMechanism::Read(void* buffer, int64_t count, uint32_t* countRead) {
  if (countRead) *countRead = 0;
  if (!VELL_CHECK_AS(buffer, "data")) return false;
  if (count == 0) return true;
  if (!mBlock || !mBlock->mData) return false;
  // With 100 bytes and the position at 90, a read of 20 gives 10 and succeeds. If the block has
  // shrunk below the position, the count turns negative and the read fails.
  if (mBlock->mSizeKnown) count = std::min(count, Length() - mPosition);
  if (count <= 0) return false;

  // The buffer may lie inside the block itself, which memcpy would not allow.
  std::memmove(buffer, mBlock->mData + mPosition, static_cast<size_t>(count));
  mPosition += count;
  if (countRead) *countRead = static_cast<uint32_t>(count);
  return true;
}

bool MemoryBlockMechanism::Write(const void* buffer, int64_t count) {
  if (!buffer || count == 0) return true;
  if (!mBlock || count < 0) return false;
  if (mBlock->mSizeKnown ? !GrowForWriting(count) : !mBlock->mData) return false;

  std::memmove(mBlock->mData + mPosition, buffer, static_cast<size_t>(count));
  mPosition += count;
  mLength = std::max(mLength, mPosition);
  return true;
}

bool MemoryBlockMechanism::GrowForWriting(int64_t count) {
  const int64_t end = SaturatingAdd(mPosition, count);
  if (end < mBlock->mSize) return true;
  // The block doubles, but grows by at least 32 bytes and at most 1 MiB. From 100 bytes, a write
  // of 10 at 95 gives 200; a write of 500 there ends at 595, beyond 200, and gives 700.
  int64_t size = mBlock->mSize + std::clamp(mBlock->mSize, kSmallestGrowth, kLargestGrowth);
  if (size < end) size = std::max(SaturatingAdd(size, count), end);

  // Must come before the block grows: if it was shrunk meanwhile, the old mLength would afterwards
  // count new bytes as used.
  mLength = Length();
  if (!EnlargeMemoryBlock(*mBlock, size)) return false;
  mGrownSize = size;
  return true;
}

bool MemoryBlockMechanism::Close() {
  // A block that grew from 100 to 200 with 105 in use goes back to 105. One that was since given
  // another size keeps it.
  if (mBlock && mBlock->mSize == mGrownSize) SetMemoryBlockSize(*mBlock, mLength);
  mGrownSize.reset();
  mPosition = 0;
  mBlock = nullptr;
  return true;
}

bool MemoryBlockMechanism::IsEOF() {
  return !mBlock || (mBlock->mSizeKnown && mPosition >= Length());
}

bool MemoryBlockMechanism::SetPosition(int64_t position) {
  if (!mBlock) return true;
  if (mBlock->mSizeKnown && !mBlock->Contains(position, 0)) position = mBlock->mSize;
  if (!IsAddressable(position)) return false;
  mPosition = position;
  return true;
}

int64_t MemoryBlockMechanism::Length() {
  if (!mBlock) return 0;
  // The application may have shrunk the block meanwhile.
  return mBlock->mSizeKnown ? std::min(mLength, mBlock->mSize) : -1;
}

bool MemoryBlockMechanism::SetLength(int64_t length) {
  if (!mBlock) return true;
  if (!IsAddressable(length) || !SetMemoryBlockSize(*mBlock, length)) return false;
  mLength = length;
  // The length is now a chosen one, so Close must not trim the block.
  mGrownSize.reset();
  return true;
}

}  // namespace vell
