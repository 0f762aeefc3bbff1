// Opening, creating, deleting, copying, moving and launching an item on disk.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "base/child_process.h"
#include "base/shell_path.h"
#include "services/files/disk_copy.h"
#include "services/files/folder_item_unix.h"
#include "services/files/launcher.h"

namespace vell {
namespace {

constexpr mode_t kExecuteBits = S_IXUSR | S_IXGRP | S_IXOTH;

int RemoveEntry(int folder, const char* name);

// Empties the folder open as `folder`, which it closes. Everything is reached through the handles
// of the folders above it, so a folder that someone swaps for a link meanwhile is never followed
// out of the tree: the link is removed, or opening it fails.
int RemoveContents(int folder) {
  DIR* listing = fdopendir(folder);
  if (!listing) {
    const int error = errno;
    close(folder);
    return error;
  }
  int error = 0;
  while (error == 0) {
    errno = 0;
    const dirent* entry = readdir(listing);
    if (!entry) {
      error = errno;
      break;
    }
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") error = RemoveEntry(dirfd(listing), entry->d_name);
  }
  closedir(listing);
  return error;
}

// Stops at the first failure, and gives its errno value or 0. A link is removed, never followed.
int RemoveEntry(int folder, const char* name) {
  struct stat status;
  if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (!S_ISDIR(status.st_mode)) return unlinkat(folder, name, 0) == 0 ? 0 : errno;
  const int child = openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  // A folder that cannot be listed is removed if it is empty.
  if (child >= 0) {
    if (const int error = RemoveContents(child)) return error;
  }
  return unlinkat(folder, name, AT_REMOVEDIR) == 0 ? 0 : errno;
}

// Whether `from` is a link to the very file that stands at `to`, which the link would replace.
bool IsLinkTo(const std::string& from, const std::string& to) {
  struct stat link;
  struct stat linked;
  struct stat target;
  return lstat(from.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
         stat(from.c_str(), &linked) == 0 && lstat(to.c_str(), &target) == 0 &&
         linked.st_dev == target.st_dev && linked.st_ino == target.st_ino;
}

int RemoveTree(std::string path) {
  while (path.size() > 1 && path.ends_with('/')) path.pop_back();
  return RemoveEntry(AT_FDCWD, path.c_str());
}

}  // namespace

ByteStore FolderItemImpUnix::OpenRandomAccess(FileAccess access) {
  int64_t error = 0;
  ByteStore store = OpenDataFile(mPath.c_str(), access, &error);
  SetLastError(error);
  return store;
}

ByteStore FolderItemImpUnix::CreateFile() {
  if (mPath != "/" && mPath.ends_with('/')) mPath.pop_back();
  int64_t error = 0;
  ByteStore store = CreateDataFile(mPath.c_str(), &error);
  SetLastError(error);
  return store;
}

ByteStore FolderItemImpUnix::CreateNewFile() {
  if (mPath != "/" && mPath.ends_with('/')) mPath.pop_back();
  int64_t error = 0;
  ByteStore store = CreateNewDataFile(mPath.c_str(), &error);
  SetLastError(error);
  return store;
}

ByteStore FolderItemImpUnix::OpenToAppend() {
  int64_t error = 0;
  ByteStore store = OpenDataFileToAppend(mPath.c_str(), &error);
  SetLastError(error);
  return store;
}

bool FolderItemImpUnix::CreateAsFolder() {
  const bool created = Record(mkdir(mPath.c_str(), ACCESSPERMS));
  // The empty path of a damaged SaveInfo must not turn into the root.
  if (!mPath.empty()) mPath = JoinPath(mPath, {});
  return created;
}

void FolderItemImpUnix::MakeFileExecutable() {
  RunShellCommand({"chmod", "--", "+x", mPath}, ChildOutput::kDiscard);
}

bool FolderItemImpUnix::Launch(StringRef parameters) {
  const std::optional<FileStatus> status = TargetStatus();
  if (!status) return false;
  const std::string argument = string(parameters).ToStdString();
  // A bare name would be searched on PATH.
  const std::string path = mPath.starts_with('/') ? mPath : "./" + mPath;
  if (S_ISDIR(status->st_mode) || !(status->st_mode & kExecuteBits)) {
    return LaunchURLOrFileInBackground(path, argument) || Refuse(ENOEXEC);
  }
  Command command{path};
  if (!argument.empty()) command.push_back(argument);
  return StartProgramInBackground(command) || Refuse(ENOEXEC);
}

bool FolderItemImpUnix::Delete() { return Record(std::remove(mPath.c_str())); }

bool FolderItemImpUnix::DeleteFolder() {
  // Nothing was removed, and the application must not read that as success.
  if (!IsFolder()) return LastError() == 0 ? Refuse(ENOTDIR) : false;
  SetLastError(RemoveTree(mPath));
  return LastError() == 0;
}

bool FolderItemImpUnix::CopyTo(FolderItemImp& destination) {
  if (destination.IsVirtual()) return FolderItemImp::CopyTo(destination);
  if (!OwnStatus()) return false;
  const int error = CopyOnDisk(mPath, destination.AbsolutePath().ToStdString());
  return error == 0 || Refuse(error);
}

bool FolderItemImpUnix::MoveTo(FolderItemImp& destination) {
  if (destination.IsVirtual()) return FolderItemImp::MoveTo(destination);
  std::string target = destination.AbsolutePath().ToStdString();
  // A link to a folder stands for the folder, as it does for a copy.
  struct stat status;
  if (stat(target.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    target = JoinPath(target, NameInPath());
  }
  // In the place of the file that it leads to, a link would lead only to itself.
  if (IsLinkTo(mPath, target)) return Refuse(EINVAL);
  return Record(std::rename(mPath.c_str(), target.c_str()));
}

}  // namespace vell
