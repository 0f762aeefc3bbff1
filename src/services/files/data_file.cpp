#include "services/files/data_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "base/bytes.h"
#include "base/check.h"
#include "base/file_descriptor.h"
#include "services/files/stdio_file.h"
#include "vell/streams.h"

namespace vell {
namespace {

// The byte store over a stdio stream. Once it is closed, every operation fails.
class FilePointerDataFile final : public RandomAccessMechanism {
 public:
  explicit FilePointerDataFile(StdioFile file) : mFile(std::move(file)) {}

  bool Read(void* buffer, int64_t count, uint32_t* countRead) override {
    return ReadWith(&StdioFile::Read, buffer, count, countRead);
  }

  bool ReadSome(void* buffer, int64_t count, uint32_t* countRead) override {
    return ReadWith(&StdioFile::ReadSome, buffer, count, countRead);
  }

  bool IsInputAtHand() override { return !mFile || mFile.IsInputAtHand(); }

  bool Write(const void* buffer, int64_t count) override {
    if (!mFile || count < 0) return false;
    return Record(mFile.Write(ViewBytes(buffer, static_cast<size_t>(count))));
  }

  bool Close() override { return mFile && Record(mFile.Close()); }
  bool IsEOF() override { return !mFile || Record(mFile.IsAtEnd()).value_or(true); }
  int64_t Position() override { return mFile ? Record(mFile.Position()).value_or(0) : 0; }
  bool SetPosition(int64_t to) override { return mFile && Record(mFile.SetPosition(to)); }
  int64_t Length() override { return mFile ? Record(mFile.Length()).value_or(-1) : -1; }
  bool SetLength(int64_t length) override { return mFile && Record(mFile.SetLength(length)); }

  void Flush() override {
    if (mFile) Record(mFile.Flush());
  }

  int64_t Handle(int64_t kind) override {
    if (kind == kVellStreamFilePointer) return reinterpret_cast<intptr_t>(mFile.Get());
    return kind == kVellStreamDescriptor && mFile ? mFile.Descriptor() : -1;
  }

 private:
  using StdioRead = StdioFile::ReadResult (StdioFile::*)(void*, size_t);

  bool ReadWith(StdioRead read, void* buffer, int64_t count, uint32_t* countRead) {
    if (countRead) *countRead = 0;
    if (count == 0) return true;
    if (!mFile || count < 0 || !VELL_CHECK_AS(buffer, "data")) return false;
    const auto wanted = static_cast<size_t>(std::min<int64_t>(count, UINT32_MAX));
    const StdioFile::ReadResult result = (mFile.*read)(buffer, wanted);
    if (countRead) *countRead = static_cast<uint32_t>(result.count);
    return Record(!result.failed) && result.count > 0;
  }

  template <typename Result>
  Result Record(Result result) {
    if (!result) SetLastError(errno);
    return result;
  }

  StdioFile mFile;
};

ByteStore NewDataFile(StdioFile file) {
  if (!file) return nullptr;
  return std::make_unique<FilePointerDataFile>(std::move(file));
}

ByteStore Opened(StdioFile file, int64_t* error) {
  if (error) *error = file ? 0 : errno;
  return NewDataFile(std::move(file));
}

enum class Contents { kKept, kEmptied };

// Refuses a folder and takes a writer's lock. Only then is a file emptied, so that a refused
// writer destroys nothing.
bool Prepare(const FileDescriptor& file, int flags, Contents contents) {
  struct stat status;
  if (fstat(file.Get(), &status) != 0) return false;
  if (S_ISDIR(status.st_mode)) {
    errno = EISDIR;
    return false;
  }
  if ((flags & O_RDWR) && flock(file.Get(), LOCK_EX | LOCK_NB) != 0) return false;
  return contents == Contents::kKept || !S_ISREG(status.st_mode) || ftruncate(file.Get(), 0) == 0;
}

ByteStore OpenPath(const char* path, int flags, int64_t* error,
                   Contents contents = Contents::kKept) {
  // A terminal opened as a file must not become the program's, where a hang-up or a byte of its
  // data could signal the program.
  FileDescriptor descriptor = FileDescriptor::Open(path, flags | O_NOCTTY);
  if (!descriptor || !Prepare(descriptor, flags, contents)) return Opened({}, error);
  StdioFile file = StdioFile::FromDescriptor(descriptor.Get());
  if (file) descriptor.Release();
  return Opened(std::move(file), error);
}

}  // namespace

ByteStore CreateDataFile(const char* path, int64_t* error) {
  return OpenPath(path, O_RDWR | O_CREAT, error, Contents::kEmptied);
}

ByteStore CreateNewDataFile(const char* path, int64_t* error) {
  return OpenPath(path, O_RDWR | O_CREAT | O_EXCL, error);
}

ByteStore OpenDataFileToAppend(const char* path, int64_t* error) {
  return OpenPath(path, O_RDWR | O_CREAT | O_APPEND, error);
}

ByteStore OpenDataFile(const char* path, FileAccess access, int64_t* error) {
  return OpenPath(path, access == FileAccess::kReadWrite ? O_RDWR : O_RDONLY, error);
}

ByteStore CreateTemporaryDataFile(int64_t* error) {
  return Opened(StdioFile(std::tmpfile()), error);
}

ByteStore OpenDataFileFromHandle(int64_t handle, int64_t kind) {
  if (kind == kVellStreamFilePointer) {
    return NewDataFile(StdioFile(reinterpret_cast<std::FILE*>(handle)));
  }
  if (kind != kVellStreamDescriptor || !std::in_range<int>(handle)) return nullptr;
  return NewDataFile(StdioFile::FromDescriptor(static_cast<int>(handle)));
}

}  // namespace vell
