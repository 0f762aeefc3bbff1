#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/file_descriptor.h"

namespace vell {

// An exclusive lock on a file in the temporary folder, which every process that knows the file's
// name shares. The file's contents, if it has any, are never touched.
class LockFile {
 public:
  enum class Attempt { kAcquired, kHeldElsewhere, kFailed };

  // False for a name that would not stand for one plain entry of the folder.
  static bool IsValidName(std::string_view name);

  // Creates the file when it is missing; an empty name gives a new file that nobody else knows.
  // None when there can be no such file.
  static std::optional<LockFile> Create(std::string_view name);

  Attempt TryAcquire();
  void Release() { mHeld.Reset(); }

  // Releases the lock, and deletes the file unless it has contents or someone else holds the lock.
  void Discard();

 private:
  explicit LockFile(std::string path) : mPath(std::move(path)) {}

  FileDescriptor Open(int extraFlags) const;
  Attempt TryAcquire(int extraFlags);
  bool PathLeadsTo(const FileDescriptor& file) const;

  std::string mPath;
  FileDescriptor mHeld;  // Open while the lock is held.
};

}  // namespace vell
