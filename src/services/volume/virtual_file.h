#pragma once

#include <cstdint>
#include <memory>

#include "core/object/handle.h"
#include "services/volume/item_tree.h"

namespace vell {

// The data of one file in a virtual volume, to read and write. It holds at most 2^31 - 1 bytes, and
// its length reaches the item's header when it is flushed or closed.
class VFile final : public RandomAccessMechanism {
 public:
  // `owner` keeps the volume alive until the file is closed. Null on failure.
  static ByteStore Open(VHFSVolume& volume, const VHFSItemRef& item, ObjectHandle owner);

  ~VFile() override { Close(); }

  bool Read(void* buffer, int64_t count, uint32_t* countRead) override;
  bool Write(const void* buffer, int64_t count) override;
  bool Close() override;
  // Also where a read has failed, so that a loop over a damaged file ends.
  bool IsEOF() override { return mPosition >= *mLength || mIsAtDamage; }
  // Anywhere a file can reach, as on disk: a write past the end fills the gap with zeros.
  bool SetPosition(int64_t position) override;
  int64_t Length() override { return *mLength; }
  // Added bytes are zero. No block is freed.
  bool SetLength(int64_t length) override;
  int64_t Position() override { return mPosition; }
  void Flush() override;
  bool LockForWriting() override;

 private:
  VFile(VHFSVolume& volume, const VHFSItemRef& item, std::unique_ptr<VFSFile> file,
        ObjectHandle owner);

  bool ZeroUpTo(int64_t end);
  void ChangeLength(int64_t length);
  bool StoreLength();
  bool Fail(int64_t error);
  // EBADF for an opening made while another held the file's lock, which can only read, as a file
  // on disk opened to read, and while another holds it.
  bool RequireWriteAccess();

  ObjectHandle mOwner;
  VHFSVolume& mVolume;
  uint32_t mId;
  std::unique_ptr<VFSFile> mFile;  // Null once closed.
  std::shared_ptr<int64_t> mLength;
  int64_t mPosition = 0;
  bool mChangedLength = false;
  bool mIsAtDamage = false;
  bool mHoldsLock = false;
  bool mIsReadOnly;
};

}  // namespace vell
