/*
 * Reads and writes the data of one item in a volume through its block file, where the data starts
 * kItemHeaderSize bytes in, so every access adds that offset to the position. The length sits
 * behind a shared pointer that the volume hands out. A write or a change of length alters it in
 * memory and marks it, and Flush or Close stores it in the volume. Most failures pass through
 * Fail, which sets the last error and returns false.
 */
#include "services/volume/virtual_file.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "base/bytes.h"

namespace vell {
namespace {

constexpr int64_t kLongestFile = INT32_MAX;

}  // namespace

ByteStore VFile::Open(VHFSVolume& volume, const VHFSItemRef& item, ObjectHandle owner) {
  std::unique_ptr<VFSFile> file = volume.Container().OpenFile(item.id, VFSVolume::Use::kKept);
  if (!file) return nullptr;
  return ByteStore(new VFile(volume, item, std::move(file), std::move(owner)));
}

VFile::VFile(VHFSVolume& volume, const VHFSItemRef& item, std::unique_ptr<VFSFile> file,
             ObjectHandle owner)
    : mOwner(std::move(owner)),
      mVolume(volume),
      mId(item.id),
      mFile(std::move(file)),
      mLength(volume.OpenLength(item)),
      mIsReadOnly(volume.IsLockedForWriting(item.id)) {}

bool VFile::Read(void* buffer, int64_t count, uint32_t* countRead) {
  if (countRead) *countRead = 0;
  if (!mFile || count < 0) return false;
  if (count == 0) return true;
  // The end of the file gives false without setting an error, while a request for no bytes has
  // already succeeded.
  if (mPosition >= *mLength) return false;

  // With a length of 100 and a position of 90, a request for 20 bytes wants 10, and getting those
  // 10 is a success.
  const int64_t wanted = std::min(count, *mLength - mPosition);
  const int64_t done = mFile->Read(kItemHeaderSize + mPosition, buffer, wanted);
  mPosition += done;
  if (countRead) *countRead = static_cast<uint32_t>(done);
  mIsAtDamage = done < wanted;
  return !mIsAtDamage || Fail(mVolume.TakeError());
}

bool VFile::Write(const void* buffer, int64_t count) {
  if (!mFile) return false;
  if (count <= 0) return true;
  if (!RequireWriteAccess()) return false;
  // Subtracting avoids the overflow that adding count to mPosition could cause. At position
  // 2147483640 there is room for 7 bytes, so a count of 8 fails before anything is written.
  if (count > kLongestFile - mPosition) return Fail(EFBIG);

  const std::string_view bytes = ViewBytes(buffer, static_cast<size_t>(count));
  // The gap is zeroed first, and the length grows only after both writes succeed, so a failed
  // write leaves the length as it was.
  if (!ZeroUpTo(mPosition) || !mFile->Write(kItemHeaderSize + mPosition, bytes)) {
    return Fail(mVolume.TakeError());
  }
  mPosition += count;
  if (mPosition > *mLength) ChangeLength(mPosition);
  return true;
}

bool VFile::Close() {
  if (!mFile) return false;
  // Storing the length and unlocking both need the volume, which mOwner keeps alive, so mOwner is
  // let go of last.
  const bool stored = StoreLength();
  if (std::exchange(mHoldsLock, false)) mVolume.UnlockForWriting(mId);
  mFile = nullptr;
  // A new zero takes the pointer's place, so other holders of the old length keep their value and
  // Length still has something to read.
  mLength = std::make_shared<int64_t>(0);
  mOwner = nullptr;
  return stored;
}

bool VFile::SetPosition(int64_t position) {
  if (!mFile) return false;
  if (position < 0 || position > kLongestFile) return Fail(EINVAL);
  // Every position up to the length lies inside the blocks, unless their chain is broken.
  if (position <= *mLength && !mFile->Reaches(kItemHeaderSize + position)) return Fail(EINVAL);
  mPosition = position;
  mIsAtDamage = false;
  return true;
}

bool VFile::SetLength(int64_t length) {
  if (!mFile || !RequireWriteAccess()) return false;
  if (length < 0) return Fail(EINVAL);
  if (length > kLongestFile) return Fail(EFBIG);
  if (!ZeroUpTo(length)) return Fail(mVolume.TakeError());
  if (length != *mLength) ChangeLength(length);
  return true;
}

void VFile::Flush() {
  if (!mFile || !StoreLength()) return;
  if (!mVolume.Container().Flush()) Fail(mVolume.TakeError());
}

bool VFile::LockForWriting() {
  if (!mFile) return false;
  if (mHoldsLock) return true;
  if (mIsReadOnly || !mVolume.LockForWriting(mId)) return Fail(EWOULDBLOCK);
  mHoldsLock = true;
  return true;
}

bool VFile::RequireWriteAccess() {
  if (mIsReadOnly) return Fail(EBADF);
  // The own lock is asked about first, because the volume does not say who holds one.
  return mHoldsLock || !mVolume.IsLockedForWriting(mId) || Fail(EBADF);
}

// Past the length a block may still hold what was cut off, or a deleted file.
bool VFile::ZeroUpTo(int64_t end) {
  static constexpr char kZeros[4096] = {};
  // From a length of 100 to an end of 5000 this writes 4096 bytes at 100 and 804 at 4196. An end
  // within the length writes nothing.
  for (int64_t start = *mLength; start < end; start += std::ssize(kZeros)) {
    const auto size = static_cast<size_t>(std::min(end - start, std::ssize(kZeros)));
    if (!mFile->Write(kItemHeaderSize + start, {kZeros, size})) return false;
  }
  return true;
}

void VFile::ChangeLength(int64_t length) {
  *mLength = length;
  mChangedLength = true;
}

bool VFile::StoreLength() {
  if (!mChangedLength) return true;
  // On failure the mark stays set, so the next Flush or Close tries again.
  if (!mVolume.SetLength(mId, *mLength)) return Fail(mVolume.TakeError());
  mChangedLength = false;
  return true;
}

bool VFile::Fail(int64_t error) {
  SetLastError(error);
  return false;
}

}  // namespace vell
