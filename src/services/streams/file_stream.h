#pragma once

#include <cstdint>
#include <string>

#include "services/files/stdio_file.h"
#include "services/streams/binary_stream_imp.h"
#include "values/memory/growable_bytes.h"

namespace vell {

// The newer API's stream over a file. It takes no lock, and its errors are Vell.IO.IOExceptions. A
// new stream is closed until one of Create, Open and FromHandle has succeeded.
class FileIOStreamPOSIXImp final : public BinaryStreamImp {
 public:
  // For Open.
  static constexpr int64_t kLockModeRead = 0;
  static constexpr int64_t kLockModeWrite = 1;  // Creates the file or empties it.
  static constexpr int64_t kLockModeReadWrite = 2;

  // For FromHandle and Handle.
  static constexpr int64_t kFilePointerHandle = 1;
  static constexpr int64_t kDescriptorHandle = 2;

  // Creates the file or empties it, for reading and writing. Both make the stream big-endian.
  ErrorOr<bool> Create(const std::string& path);
  ErrorOr<bool> Open(const std::string& path, int64_t lockMode);
  // Opens the file to be written in large pieces, each with one system call (a response's body).
  ErrorOr<bool> OpenForPieces(const std::string& path);
  // Opens an existing file for reading and writing, every write going to the end that the file
  // has at that moment, so that nothing another writer added since is written over.
  ErrorOr<bool> OpenToAppend(const std::string& path);
  // Takes the handle over. The stream stays little-endian.
  ErrorOr<bool> FromHandle(int64_t handle, int64_t kind);

  // Reports bytes that could not be written, and closes all the same.
  ErrorOr<bool> Close() override;
  bool IsClosed() override { return !mFile; }
  bool IsEOF() override;
  ErrorOr<bool> Flush() override;
  ErrorOr<uint64_t> Length() override;
  ErrorOr<bool> SetLength(uint64_t length) override;
  ErrorOr<uint64_t> Position() override;
  ErrorOr<bool> SetPosition(uint64_t position) override;
  ErrorOr<intptr_t> Handle(int64_t kind) override;

  // "Error reading" has the number 0 when the data ran out, and 1 when the system failed.
  ErrorOr<ObjectHandle> Read(uint64_t count) override;
  ErrorOr<TextHandle> ReadText(uint64_t count, const TextEncodingImp& encoding) override;
  // Gives the count of bytes read, which falls short only at the end.
  ErrorOr<size_t> ReadUpTo(void* buffer, size_t count);
  // The next bytes, as far as they are at hand. Valid until anything else is done.
  std::string_view BufferedInput() const {
    return mFile ? mFile.BufferedInput() : std::string_view();
  }
  // Puts back the last few bytes that were read.
  void Unread(std::string_view bytes) { mFile.Unread(bytes); }
  // Whether a read would return at once rather than wait for a pipe or a terminal to send more.
  bool IsInputAtHand() const { return !mFile || mFile.IsInputAtHand(); }

  ErrorOr<bool> WriteBytes(std::string_view bytes) override;
  ErrorOr<bool> Write(RuntimeObject* block) override;
  ErrorOr<bool> WriteText(const TextHandle& text, const TextEncodingImp& encoding) override;

 private:
  ErrorOr<bool> ReadValueBytes(void* value, size_t size) override;
  ErrorOr<bool> WriteValueBytes(const void* value, size_t size) override;

  ErrorOr<bool> CheckReadable();
  ErrorOr<bool> CheckWriteable();
  ErrorOr<GrowableBytes> ReadExactly(uint64_t count);

  StdioFile mFile;
};

// For the count that an application asks to read.
inline ErrorOr<bool> CheckReadCount(int64_t count) {
  if (count < 0) return IOFailure("Error reading");
  return true;
}

}  // namespace vell
