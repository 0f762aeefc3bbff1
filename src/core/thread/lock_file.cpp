/*
 * Keeps processes apart by means of an flock on a file in /tmp. Acquiring opens the file, locks it
 * without waiting and then checks that the path still names it. Discarding deletes the file while
 * the lock is held, which is why that check is needed.
 */
#include "core/thread/lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace vell {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kFolder = "/tmp/";
// The sv suffix keeps the zero byte in the set; a plain C string would end before it.
constexpr std::string_view kForbiddenBytes = "\\/\":~<>`\0"sv;

bool IsEmptyRegularFile(const FileDescriptor& file) {
  struct stat status;
  return fstat(file.Get(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size == 0;
}

}  // namespace

bool LockFile::IsValidName(std::string_view name) {
  // An empty name passes, and Create then has a unique one made up.
  return name.size() <= NAME_MAX && name != "." && name != ".." &&
         name.find_first_of(kForbiddenBytes) == std::string_view::npos;
}

std::optional<LockFile> LockFile::Create(std::string_view name) {
  LockFile lockFile(std::string(kFolder).append(name.empty() ? "XXXXXX" : name));
  // mkostemp writes the name it chose over the X's in mPath.
  const FileDescriptor file = name.empty()
                                  ? FileDescriptor(mkostemp(lockFile.mPath.data(), O_CLOEXEC))
                                  : lockFile.Open(O_CREAT);
  if (!file) return std::nullopt;
  return lockFile;
}

LockFile::Attempt LockFile::TryAcquire() { return TryAcquire(O_CREAT); }

void LockFile::Discard() {
  // Tries without O_CREAT, so that a missing file is not created just to be deleted.
  if (!mHeld && TryAcquire(0) != Attempt::kAcquired) return;
  // Deletes before the lock is released; the other way round, the file of a new holder could
  // vanish.
  if (IsEmptyRegularFile(mHeld) && PathLeadsTo(mHeld)) unlink(mPath.c_str());
  Release();
}

FileDescriptor LockFile::Open(int extraFlags) const {
  return FileDescriptor::Open(mPath.c_str(), O_RDWR | O_NOFOLLOW | extraFlags);
}

LockFile::Attempt LockFile::TryAcquire(int extraFlags) {
  while (true) {
    FileDescriptor file = Open(extraFlags);
    if (!file) return Attempt::kFailed;
    if (flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
      return errno == EWOULDBLOCK ? Attempt::kHeldElsewhere : Attempt::kFailed;
    }
    // The last holder may have deleted the file in between; a lock on that one excludes nobody.
    if (!PathLeadsTo(file)) continue;
    mHeld = std::move(file);
    return Attempt::kAcquired;
  }
}

bool LockFile::PathLeadsTo(const FileDescriptor& file) const {
  struct stat named;
  struct stat opened;
  return lstat(mPath.c_str(), &named) == 0 && fstat(file.Get(), &opened) == 0 &&
         named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

}  // namespace vell
