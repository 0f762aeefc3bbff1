#include "base/file_descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace vell {

FileDescriptor FileDescriptor::Open(const char* path, int flags, mode_t mode) {
  return FileDescriptor(TEMP_FAILURE_RETRY(open(path, flags | O_CLOEXEC, mode)));
}

void FileDescriptor::Reset(int descriptor) {
  const int old = std::exchange(mDescriptor, descriptor);
  if (old >= 0) close(old);
}

std::string FileDescriptor::ReadToEnd(size_t limit) const {
  std::string bytes;
  std::array<char, 4096> chunk;
  while (bytes.size() < limit) {
    const size_t wanted = std::min(chunk.size(), limit - bytes.size());
    const ssize_t count = TEMP_FAILURE_RETRY(read(mDescriptor, chunk.data(), wanted));
    if (count <= 0) break;
    bytes.append(chunk.data(), static_cast<size_t>(count));
  }
  return bytes;
}

bool FileDescriptor::ReadExactlyAt(uint64_t offset, void* buffer, size_t size) const {
  for (size_t done = 0; done < size;) {
    const ssize_t count = TEMP_FAILURE_RETRY(pread(mDescriptor, static_cast<char*>(buffer) + done,
                                                   size - done, static_cast<off_t>(offset + done)));
    if (count <= 0) return false;
    done += static_cast<size_t>(count);
  }
  return true;
}

}  // namespace vell
