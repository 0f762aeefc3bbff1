// Opening, creating, deleting, copying, moving and launching an item on disk.

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "base/child_process.h"
#include "base/shell_path.h"
#include "services/files/disk_copy.h"
#include "services/files/folder_item_unix.h"
#include "services/files/launcher.h"

namespace vell {
namespace {

constexpr mode_t kExecuteBits = S_IXUSR | S_IXGRP | S_IXOTH;

// Stops at the first failure, and gives its errno value or 0. A link is removed, never followed.
int RemoveTree(const std::string& path) {
  if (FolderItemImpUnix(path).IsFolder()) {
    for (const std::string& child : ListFolderEntryPaths(JoinPath(path, {}))) {
      if (const int error = RemoveTree(child)) return error;
    }
  }
  return std::remove(path.c_str()) == 0 ? 0 : errno;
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
  if (destination.IsFolder()) target = JoinPath(target, NameInPath());
  return Record(std::rename(mPath.c_str(), target.c_str()));
}

}  // namespace vell
