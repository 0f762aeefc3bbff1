#pragma once

#include <cstdint>

#include "core/string/string.h"
#include "values/memory/growable_bytes.h"

namespace vell {

// The store of bytes beneath every classic file and stream. A negative count, position or length
// never reaches a buffer.
class RandomAccessMechanism {
 public:
  RandomAccessMechanism() = default;
  RandomAccessMechanism(const RandomAccessMechanism&) = delete;
  RandomAccessMechanism& operator=(const RandomAccessMechanism&) = delete;
  virtual ~RandomAccessMechanism() = default;

  // Copies up to `count` bytes from the position and advances. `countRead` may be null. A request
  // that runs past the end succeeds with fewer bytes; one that starts there fails.
  virtual bool Read(void* buffer, int64_t count, uint32_t* countRead) = 0;
  // The same, but it returns as soon as some bytes have arrived, rather than waiting for the rest:
  // a pipe or a terminal may send no more until it is answered.
  virtual bool ReadSome(void* buffer, int64_t count, uint32_t* countRead) {
    return Read(buffer, count, countRead);
  }
  // Whether a read would return at once rather than wait for a pipe or a terminal to send more.
  virtual bool IsInputAtHand() { return true; }
  virtual bool Write(const void* buffer, int64_t count) = 0;
  virtual bool Close() = 0;
  virtual bool IsEOF() = 0;
  virtual bool SetPosition(int64_t position) = 0;
  virtual int64_t Length() = 0;
  virtual bool SetLength(int64_t length) = 0;
  virtual int64_t Position() = 0;
  virtual void Flush() {}
  // The native handle of that kind, or -1.
  virtual int64_t Handle([[maybe_unused]] int64_t kind) { return -1; }
  // Keeps every other opening of the same file from writing it while this one is open, as a volume
  // that lies in the file needs. False when another opening has done so. A file on disk that was
  // opened for writing holds such a lock from its opening on.
  virtual bool LockForWriting() { return true; }

  // Whether the functions of byte_store_values.h store integers big-endian.
  bool SwapsBytes() const { return mSwapBytes; }
  void SetSwapBytes() { mSwapBytes = true; }
  void ClearSwapBytes() { mSwapBytes = false; }

  // Doubles are big-endian only when both flags are set.
  bool SwapsDoubles() const { return mSwapBytes && mSwapDoubles; }
  void SetSwapDoubles(bool swap) { mSwapDoubles = swap; }

  int64_t LastError() const { return mLastError; }
  void SetLastError(int64_t code) { mLastError = code; }

 private:
  int64_t mLastError = 0;
  bool mSwapBytes = false;
  bool mSwapDoubles = false;
};

// A read-only store over memory that belongs to someone else.
class FilePtr : public RandomAccessMechanism {
 public:
  // Starts again at position 0.
  void SetBuffer(const void* data, int64_t length);

  bool Read(void* buffer, int64_t count, uint32_t* countRead) override;
  bool Write(const void* buffer, int64_t count) override;
  bool Close() override { return true; }
  bool IsEOF() override { return mPosition >= mLength; }
  // A position outside the store goes to its end.
  bool SetPosition(int64_t position) override;
  int64_t Length() override { return mLength; }
  bool SetLength(int64_t length) override;
  int64_t Position() override { return mPosition; }

 private:
  const uint8_t* mData = nullptr;
  int64_t mPosition = 0;
  int64_t mLength = 0;
};

// A read-only store over the bytes of a String, which it keeps until it is closed.
class StringStorageMechanism final : public FilePtr {
 public:
  // What LastError() gives after an attempt to write.
  static constexpr int64_t kReadOnlyError = 100;

  void SetString(StringRef text);

  bool Write(const void* buffer, int64_t count) override;
  bool Close() override;
  bool SetLength(int64_t length) override;

 private:
  string mText;
};

// A store in a heap buffer that grows as it is written. It stays usable after Close().
class FileHandle final : public FilePtr {
 public:
  // Valid until the length changes.
  const uint8_t* Data() const { return mBytes.Data(); }

  bool Write(const void* buffer, int64_t count) override;
  // Added bytes are zero.
  bool SetLength(int64_t length) override;

 private:
  using FilePtr::SetBuffer;

  GrowableBytes mBytes;
};

}  // namespace vell
