/*
 * Reads and writes a file through stdio and returns failures as values. Create, Open, OpenToAppend
 * and FromHandle fill mFile, and a stream counts as open just while mFile is set. Reads check
 * first that the file is readable and writes that it is writeable. Exact reads go from ReadExactly
 * through ReadValueBytes to ReadUpTo, and the writes come together in WriteBytes. VELL_TRY passes
 * a failure straight to the caller, so the lines after it can count on success.
 */
#include "services/streams/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <utility>

#include "base/file_descriptor.h"
#include "core/exception/raise.h"
#include "values/memory/memory_block.h"

namespace vell {
namespace {

// The error number of a read or write that the system refused.
constexpr int64_t kTransferFailed = 1;

Failure NotOpenFailure() { return IOFailure("File is not open"); }

Failure FolderFailure() { return IOFailure("Cannot create file that is a directory"); }

Failure NotOpenedFailure() { return IOFailure("This file could not be opened"); }

// Takes errno before anything else can change it.
Failure SystemFailure(const char* reason) {
  const int error = errno;
  return IOFailure(TextFromUTF8(reason), error);
}

// A path that stat cannot examine, such as one that does not exist yet, is no folder, and so
// Create can go on to make the file. A link to a folder counts as a folder, because stat follows
// links.
bool IsFolder(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The flags are for open and the mode is for fdopen. fdopen neither creates nor empties a file, so
// the flags have to do that, and both must ask for the same access or fdopen can refuse the
// descriptor.
struct OpenMode {
  int flags;
  const char* stdioMode;
};

constexpr OpenMode kCreateMode = {O_RDWR | O_CREAT | O_TRUNC, "w+"};

// Only the write mode creates or empties the file. The read and read-write modes need one that
// exists, and read-write keeps its contents.
std::optional<OpenMode> OpenModeFor(int64_t lockMode) {
  switch (lockMode) {
    case FileIOStreamPOSIXImp::kLockModeRead: return OpenMode{O_RDONLY, "r"};
    case FileIOStreamPOSIXImp::kLockModeWrite: return OpenMode{O_WRONLY | O_CREAT | O_TRUNC, "w"};
    case FileIOStreamPOSIXImp::kLockModeReadWrite: return OpenMode{O_RDWR, "r+"};
    default: return std::nullopt;
  }
}

// As fopen opens it, but a terminal does not become the program's, where a hang-up or a byte of
// its data could signal the program, and a launched program does not inherit the file.
StdioFile OpenFile(const std::string& path, OpenMode mode) {
  FileDescriptor descriptor = FileDescriptor::Open(path.c_str(), mode.flags | O_NOCTTY);
  if (!descriptor) return {};
  StdioFile file(fdopen(descriptor.Get(), mode.stdioMode));
  // The descriptor is given up only after fdopen has succeeded. Earlier, a failed fdopen would
  // leave it open for good; without this, it would be closed here while the stdio file still uses
  // it.
  if (file) descriptor.Release();
  return file;
}

}  // namespace

ErrorOr<bool> FileIOStreamPOSIXImp::Create(const std::string& path) {
  // Done before the checks, so the byte order changes even when the call fails.
  SetLittleEndian(false);
  if (IsFolder(path)) return FolderFailure();
  mFile = OpenFile(path, kCreateMode);
  if (!mFile) return IOFailure("This file could not be created");
  return true;
}

ErrorOr<bool> FileIOStreamPOSIXImp::Open(const std::string& path, int64_t lockMode) {
  SetLittleEndian(false);
  // The system lets a folder be opened for reading, so without this check the trouble would show
  // only at the first read.
  if (IsFolder(path)) return FolderFailure();
  const std::optional<OpenMode> mode = OpenModeFor(lockMode);
  // The bad mode is given as the error number: LockMode 7 fails with the number 7.
  if (!mode) return IOFailure("Bad LockMode", lockMode);
  mFile = OpenFile(path, *mode);
  if (!mFile) return NotOpenedFailure();
  return true;
}

ErrorOr<bool> FileIOStreamPOSIXImp::OpenForPieces(const std::string& path) {
  VELL_TRY(Open(path, kLockModeWrite));
  mFile.WriteThrough();
  return true;
}

ErrorOr<bool> FileIOStreamPOSIXImp::OpenToAppend(const std::string& path) {
  SetLittleEndian(false);
  if (IsFolder(path)) return FolderFailure();
  // Without O_CREAT a missing file is a failure and is not made.
  FileDescriptor descriptor = FileDescriptor::Open(path.c_str(), O_RDWR | O_APPEND | O_NOCTTY);
  if (!descriptor) return NotOpenedFailure();
  mFile = StdioFile(fdopen(descriptor.Get(), "a+"));
  if (!mFile) return NotOpenedFailure();
  descriptor.Release();
  return true;
}

ErrorOr<bool> FileIOStreamPOSIXImp::FromHandle(int64_t handle, int64_t kind) {
  if (kind == kFilePointerHandle) {
    // A handle of 0 becomes a null pointer, which the test of mFile below turns into a failure.
    mFile = StdioFile(reinterpret_cast<std::FILE*>(handle));
  } else if (kind == kDescriptorHandle) {
    // Checked before the cast, which would cut 4294967297 down to 1 and take over standard output.
    if (!std::in_range<int>(handle)) return IOFailure("Invalid argument");
    mFile = StdioFile::FromDescriptor(static_cast<int>(handle));
  } else {
    // Returns before mFile is touched, so a file that is already open stays open.
    return IOFailure("The handle type is not supported", kind);
  }
  if (!mFile) return NotOpenedFailure();
  return true;
}

ErrorOr<bool> FileIOStreamPOSIXImp::Close() {
  if (!mFile) return IOFailure("File already closed");
  // SystemFailure reads errno, so nothing may come between the failed call and it. The same holds
  // for the length and position functions.
  if (!mFile.Close()) return SystemFailure("Error writing");
  return true;
}

// A closed file is at its end, and so is one whose state cannot be told, so that a loop that reads
// until the end comes to a stop.
bool FileIOStreamPOSIXImp::IsEOF() { return !mFile || mFile.IsAtEnd().value_or(true); }

ErrorOr<bool> FileIOStreamPOSIXImp::Flush() {
  VELL_TRY(CheckWriteable());
  // The number is EOF, which is what fflush returns on failure, and not errno.
  if (!mFile.Flush()) return IOFailure("Error while flushing", EOF);
  return true;
}

ErrorOr<uint64_t> FileIOStreamPOSIXImp::Length() {
  if (!mFile) return NotOpenFailure();
  const std::optional<int64_t> length = mFile.Length();
  if (!length) return SystemFailure("Error getting length");
  return static_cast<uint64_t>(*length);
}

ErrorOr<bool> FileIOStreamPOSIXImp::SetLength(uint64_t length) {
  VELL_TRY(CheckWriteable());
  if (!mFile.SetLength(static_cast<int64_t>(length))) return SystemFailure("Error setting length");
  return true;
}

ErrorOr<uint64_t> FileIOStreamPOSIXImp::Position() {
  if (!mFile) return NotOpenFailure();
  const std::optional<int64_t> position = mFile.Position();
  if (!position) return SystemFailure("Error getting position");
  return static_cast<uint64_t>(*position);
}

ErrorOr<bool> FileIOStreamPOSIXImp::SetPosition(uint64_t position) {
  if (!mFile) return NotOpenFailure();
  if (mFile.SetPosition(static_cast<int64_t>(position))) return true;
  return SystemFailure("Error setting position");
}

ErrorOr<intptr_t> FileIOStreamPOSIXImp::Handle(int64_t kind) {
  // A file pointer is answered without asking whether the file is open, while a descriptor of a
  // closed stream is a failure.
  if (kind == kFilePointerHandle) return reinterpret_cast<intptr_t>(mFile.Get());
  if (kind != kDescriptorHandle) return IOFailure("The handle type requested is not supported");
  if (!mFile) return NotOpenFailure();
  return mFile.Descriptor();
}

ErrorOr<ObjectHandle> FileIOStreamPOSIXImp::Read(uint64_t count) {
  return NewMemoryBlockFromBytes(VELL_TRY(ReadExactly(count)).View());
}

ErrorOr<TextHandle> FileIOStreamPOSIXImp::ReadText(uint64_t count,
                                                   const TextEncodingImp& encoding) {
  const GrowableBytes bytes = VELL_TRY(ReadExactly(count));
  // Tested after ReadExactly, so that reading 0 bytes from a closed or unreadable file still
  // fails.
  if (count == 0) return TextHandle();
  return encoding.ConvertDataToText(bytes.View(), Lossy::kYes);
}

ErrorOr<size_t> FileIOStreamPOSIXImp::ReadUpTo(void* buffer, size_t count) {
  VELL_TRY(CheckReadable());
  const StdioFile::ReadResult result = mFile.Read(buffer, count);
  if (result.failed) return IOFailure("Error reading", kTransferFailed);
  return result.count;
}

ErrorOr<bool> FileIOStreamPOSIXImp::WriteBytes(std::string_view bytes) {
  VELL_TRY(CheckWriteable());
  if (!mFile.Write(bytes)) return IOFailure("Error writing", kTransferFailed);
  return true;
}

ErrorOr<bool> FileIOStreamPOSIXImp::Write(RuntimeObject* block) {
  const MemoryBlockData* source = block ? GetMemoryBlockData(block) : nullptr;
  // Nil is reported before the state of the file is looked at, so it gives NilObjectException on a
  // closed stream too.
  if (!source) return Failure{MakeFrameworkException(NilObjectExceptionClass)};
  VELL_TRY(CheckWriteable());
  if (source->KnowsSize()) return WriteBytes(source->Bytes());
  return IOFailure("Cannot perform this operation with a MemoryBlock of unknown size");
}

ErrorOr<bool> FileIOStreamPOSIXImp::WriteText(const TextHandle& text,
                                              const TextEncodingImp& encoding) {
  // Empty text succeeds even when the stream is closed or cannot be written.
  if (text.IsEmpty()) return true;
  // WriteBytes checks this again, but asking here spares the conversion and reports the file's
  // failure ahead of one from the encoding.
  VELL_TRY(CheckWriteable());
  return WriteBytes(VELL_TRY(encoding.ConvertTextToData(text, Lossy::kYes)));
}

ErrorOr<bool> FileIOStreamPOSIXImp::ReadValueBytes(void* value, size_t size) {
  // A value comes whole or not at all. When 8 bytes are wanted and 3 are left, the read fails, and
  // those 3 have been taken from the file.
  if (VELL_TRY(ReadUpTo(value, size)) != size) return IOFailure("Error reading");
  return true;
}

ErrorOr<bool> FileIOStreamPOSIXImp::WriteValueBytes(const void* value, size_t size) {
  return WriteBytes(ViewBytes(value, size));
}

ErrorOr<bool> FileIOStreamPOSIXImp::CheckReadable() {
  if (!mFile) return NotOpenFailure();
  if (!mFile.IsReadable()) return IOFailure("File is not readable");
  return true;
}

ErrorOr<bool> FileIOStreamPOSIXImp::CheckWriteable() {
  if (!mFile) return NotOpenFailure();
  if (!mFile.IsWriteable()) return IOFailure("File is not writeable");
  return true;
}

ErrorOr<GrowableBytes> FileIOStreamPOSIXImp::ReadExactly(uint64_t count) {
  VELL_TRY(CheckReadable());
  GrowableBytes bytes;
  if (count == 0) return bytes;
  // The count comes from the caller and may be more than memory can hold. That ends as a read
  // failure before a byte is taken from the file.
  if (!bytes.Resize(count)) return IOFailure("Error reading");
  VELL_TRY(ReadValueBytes(bytes.Data(), count));
  return bytes;
}

}  // namespace vell
