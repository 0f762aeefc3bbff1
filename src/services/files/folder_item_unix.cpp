// The names and attributes of an item on disk.

#include "services/files/folder_item_unix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "base/saturate.h"
#include "base/shell_path.h"
#include "services/files/accounts.h"
#include "services/files/application_path.h"
#include "services/files/file_time.h"

namespace vell {
namespace {

constexpr int64_t kSettableModeBits = 0xFFFF;
constexpr auto kSameUser = static_cast<uid_t>(-1);
constexpr auto kSameGroup = static_cast<gid_t>(-1);

// The name must be free when the rename happens, not only when it was looked at. Where the file
// system knows no such rename, a file is linked under its new name, which fails if the name is
// taken, and then loses the old one. Only a folder, which cannot be linked, on a file system
// that has neither, is renamed after a look.
int RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  struct stat status;
  if (lstat(from.c_str(), &status) != 0) return errno;
  if (!S_ISDIR(status.st_mode)) {
    if (link(from.c_str(), to.c_str()) == 0) return unlink(from.c_str()) == 0 ? 0 : errno;
    if (errno != EPERM && errno != EOPNOTSUPP) return errno;
  }
  if (lstat(to.c_str(), &status) == 0) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

FolderItemImpPtr FolderItemImp::FromPath(StringRef path) {
  return FolderItemImpUnix::ForPath(string(path).ToStdString());
}

FolderItemImpPtr FolderItemImp::FromShellPath(StringRef path) {
  return FolderItemImpUnix::ForPath(ShellUnescape(string(path).ToUTF8().View()));
}

FolderItemImpPtr FolderItemImp::FromURLPath(StringRef url) {
  const string path = URLToPath(url);
  return path.IsEmpty() ? nullptr : FromPath(path);
}

FolderItemImpPtr FolderItemImpUnix::ForPath(std::string path, Aliases aliases) {
  if (!path.starts_with('/')) path.insert(0, ApplicationFolder());
  auto item = std::make_unique<FolderItemImpUnix>(std::move(path));
  if (item->mPath.ends_with('/')) return item;

  const std::optional<FileStatus> status = item->OwnStatus();
  if (status && S_ISDIR(status->st_mode)) item->mPath += '/';
  if (status && S_ISLNK(status->st_mode)) return Resolved(std::move(item), aliases);
  return item;
}

FolderItemImpPtr FolderItemImpUnix::Clone() { return std::make_unique<FolderItemImpUnix>(mPath); }

string FolderItemImpUnix::LastErrorMessage() {
  return {LastError() == ENOTEMPTY ? "The directory is not empty" : "", kEncodingASCII};
}

bool FolderItemImpUnix::Record(int systemCallResult) {
  SetLastError(systemCallResult == 0 ? 0 : errno);
  return systemCallResult == 0;
}

bool FolderItemImpUnix::Refuse(int64_t error) {
  SetLastError(error);
  return false;
}

std::optional<FolderItemImpUnix::FileStatus> FolderItemImpUnix::TargetStatus() {
  FileStatus status;
  if (!Record(stat(mPath.c_str(), &status))) return std::nullopt;
  return status;
}

std::optional<FolderItemImpUnix::FileStatus> FolderItemImpUnix::OwnStatus() {
  FileStatus status;
  if (!Record(lstat(mPath.c_str(), &status))) return std::nullopt;
  return status;
}

bool FolderItemImpUnix::Exists() { return Record(access(mPath.c_str(), F_OK)); }

bool FolderItemImpUnix::IsAlias() {
  const std::optional<FileStatus> status = OwnStatus();
  return status && S_ISLNK(status->st_mode);
}

bool FolderItemImpUnix::IsFolder() {
  const std::optional<FileStatus> status = OwnStatus();
  return status && S_ISDIR(status->st_mode);
}

std::string_view FolderItemImpUnix::NameInPath() const {
  std::string_view path = mPath;
  if (path == "/") return path;
  if (path.ends_with('/')) path.remove_suffix(1);
  const size_t slash = path.rfind('/');
  return slash == path.npos ? std::string_view() : path.substr(slash + 1);
}

std::string FolderItemImpUnix::PathBeforeName() const {
  if (mPath == "/") return mPath;
  return mPath.substr(0, mPath.size() - NameInPath().size() - (mPath.ends_with('/') ? 1 : 0));
}

bool FolderItemImpUnix::IsSameItem(FolderItemImp& other) {
  if (other.IsVirtual()) return false;
  FileStatus own;
  FileStatus others;
  return stat(mPath.c_str(), &own) == 0 && stat(other.AbsolutePath().CString(), &others) == 0 &&
         own.st_dev == others.st_dev && own.st_ino == others.st_ino;
}

string FolderItemImpUnix::Name() { return {NameInPath(), kEncodingUTF8}; }

bool FolderItemImpUnix::SetName(StringRef name) {
  if (!IsPlainPath(name)) return Refuse(EINVAL);
  // An item that names nothing, as a damaged SaveInfo gives, has no folder for the name to be in:
  // the name alone would be taken from the working folder.
  if (!mPath.starts_with('/')) return Refuse(ENOENT);
  std::string renamed = PathBeforeName() + string(name).ToStdString();
  // A dangling link counts, on either side. Nothing on disk: only the name changes.
  if (!OwnStatus()) {
    if (FolderItemImpUnix(renamed).OwnStatus()) return Refuse(kNameTakenError);
    mPath = std::move(renamed);
    return true;
  }
  if (const int error = RenameWithoutReplacing(mPath, renamed)) {
    return Refuse(error == EEXIST ? kNameTakenError : error);
  }
  mPath = std::move(renamed);
  ClearLastError();
  return true;
}

string FolderItemImpUnix::AbsolutePath() { return {mPath, kEncodingUTF8}; }

string FolderItemImpUnix::ShellPath() { return {ShellEscape(mPath), kEncodingUTF8}; }

bool FolderItemImpUnix::IsVisible() { return !NameInPath().starts_with('.'); }

bool FolderItemImpUnix::SetVisible(bool visible) {
  if (visible == IsVisible()) return true;
  return SetName(visible ? Name().MidFrom(1) : string('.') + Name());
}

int64_t FolderItemImpUnix::Permissions() {
  FileStatus status;
  return stat(mPath.c_str(), &status) == 0 ? status.st_mode & ALLPERMS : 0;
}

bool FolderItemImpUnix::SetPermissions(int64_t bits) {
  return Record(chmod(mPath.c_str(), static_cast<mode_t>(bits & kSettableModeBits)));
}

string FolderItemImpUnix::Owner() {
  FileStatus status;
  if (stat(mPath.c_str(), &status) != 0) return {};
  return {UserName(status.st_uid), kEncodingASCII};
}

bool FolderItemImpUnix::SetOwner(StringRef name) {
  const std::optional<uid_t> user = UserNamed(string(name).ToUTF8().CString());
  return user ? Record(chown(mPath.c_str(), *user, kSameGroup)) : Refuse(EINVAL);
}

string FolderItemImpUnix::Group() {
  FileStatus status;
  if (stat(mPath.c_str(), &status) != 0) return {};
  return {GroupName(status.st_gid), kEncodingASCII};
}

bool FolderItemImpUnix::SetGroup(StringRef name) {
  const std::optional<gid_t> group = GroupNamed(string(name).ToUTF8().CString());
  return group ? Record(chown(mPath.c_str(), kSameUser, *group)) : Refuse(EINVAL);
}

bool FolderItemImpUnix::IsReadable() { return access(mPath.c_str(), R_OK) == 0 || errno != EACCES; }

bool FolderItemImpUnix::IsWriteable() {
  return access(mPath.c_str(), W_OK) == 0 || FolderItemImp::IsWriteable();
}

double FolderItemImpUnix::CreationDate() {
  const std::optional<FileStatus> status = TargetStatus();
  return status ? ClassicSecondsFromPosix(static_cast<double>(status->st_ctime)) : 0;
}

double FolderItemImpUnix::ModificationDate() {
  const std::optional<FileStatus> status = TargetStatus();
  return status ? ClassicSecondsFromPosix(static_cast<double>(status->st_mtime)) : 0;
}

bool FolderItemImpUnix::SetModificationDate(double date) {
  const timespec accessed{0, UTIME_OMIT};
  const timespec modified{Saturate<time_t>(PosixSecondsFromClassic(date)), 0};
  const timespec times[] = {accessed, modified};
  return Record(utimensat(AT_FDCWD, mPath.c_str(), times, 0));
}

int64_t FolderItemImpUnix::Length() {
  const std::optional<FileStatus> status = OwnStatus();
  return status ? status->st_size : 0;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path;
  path.reserve(folder.size() + name.size() + 1);
  path += folder;
  if (!path.ends_with('/')) path += '/';
  path += name;
  return path;
}

}  // namespace vell
