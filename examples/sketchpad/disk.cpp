#include "examples/sketchpad/disk.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>

#include "standin/files.h"
#include "vell/folder_item.h"
#include "vell/streams.h"

using namespace standin;

namespace sketchpad {
namespace {

// Far more than anyone draws, and far less than the film that was chosen by mistake.
constexpr int64_t kMaxFileSize = 32 << 20;

// FolderItems and streams raise nothing: each keeps the errno value of its last failure.
void Check(int64_t error) {
  if (error) throw std::runtime_error(std::strerror(static_cast<int>(error)) + std::string("."));
}

void Write(RuntimeObject* file, const std::string& contents) {
  const Object stream = Own(FolderItemCreateBinaryFile(file, /*type=*/nullptr));
  Check(FolderItemGetLastError(file));
  BinaryStreamWrite(stream, Str(contents));
  BinaryStreamFlush(stream);
  const auto descriptor = static_cast<int>(BinaryStreamHandleGetter(stream, kVellStreamDescriptor));
  if (fsync(descriptor) != 0) Check(errno);
  BinaryStreamClose(stream);
  Check(BinaryStreamLastErrorGetter(stream));
}

// A file under a hidden name, which is deleted unless it has been moved away.
struct Draft {
  explicit Draft(const Path& folder)
      : file(FolderItemAt(folder.string() + "/.sketchpad-" +
                          std::to_string(std::random_device()()))) {}
  ~Draft() { FolderItemDelete(file); }

  const Object file;
};

}  // namespace

std::string ReadFile(const Path& path) {
  const Object file = FolderItemAt(path.string());
  if (fileDirectoryGetter(file)) Check(EISDIR);
  // Opening a pipe waits until another program writes to it, which may be never.
  std::error_code error;
  const auto type = std::filesystem::status(path, error).type();
  if (!error && type != std::filesystem::file_type::regular) {
    throw std::runtime_error("It is a pipe or a device, not a file.");
  }
  const Object stream = Own(FolderItemOpenBinaryFile(file, /*readWrite=*/false));
  Check(FolderItemGetLastError(file));
  const int64_t size = BinaryStreamGetLength(stream);
  if (size > kMaxFileSize) Check(EFBIG);

  std::string contents = Take(BinaryStreamRead(stream, size, /*encoding=*/nullptr));
  Check(BinaryStreamLastErrorGetter(stream));
  return contents;
}

void ReplaceFile(const Path& path, const std::string& contents) {
  // A symbolic link is to stay one.
  std::error_code error;
  const Path realPath = std::filesystem::weakly_canonical(path, error);
  Check(error.value());
  const Object file = FolderItemAt(realPath.string());
  if (fileDirectoryGetter(file)) Check(EISDIR);
  const bool exists = fileExistsGetter(file);
  if (exists && !FolderItemIsCurrentlyWriteable(file)) Check(EACCES);

  const Draft draft(realPath.parent_path());
  Write(draft.file, contents);
  if (exists) FolderItemSetPermissionsInteger(draft.file, FolderItemGetPermissions(file));
  FolderItemMoveFileTo(draft.file, file);
  Check(FolderItemGetLastError(draft.file));
}

}  // namespace sketchpad
