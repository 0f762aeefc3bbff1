#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace vell {

// Owns one file descriptor, or none.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  // Takes over `descriptor`; a negative one, the result of a failed call, gives none.
  explicit FileDescriptor(int descriptor) : mDescriptor(descriptor) {}
  FileDescriptor(FileDescriptor&& other) noexcept : mDescriptor(other.Release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    Reset(other.Release());
    return *this;
  }
  ~FileDescriptor() { Reset(); }

  // Like open(2), but always close-on-exec. On failure errno says why.
  static FileDescriptor Open(const char* path, int flags, mode_t mode = 0666);

  explicit operator bool() const { return mDescriptor >= 0; }
  int Get() const { return mDescriptor; }
  int Release() { return std::exchange(mDescriptor, kNone); }
  void Reset(int descriptor = kNone);

  // Reads from the current position until the end, an error or `limit` bytes.
  std::string ReadToEnd(size_t limit = SIZE_MAX) const;

  // False unless all `size` bytes were there. The position does not move.
  bool ReadExactlyAt(uint64_t offset, void* buffer, size_t size) const;

 private:
  static constexpr int kNone = -1;

  int mDescriptor = kNone;
};

}  // namespace vell
