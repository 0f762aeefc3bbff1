#include "services/files/disk_copy.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "base/child_process.h"
#include "base/file_descriptor.h"

namespace vell {
namespace {

namespace fs = std::filesystem;

// A file that a copy is about to overwrite. Its path leads through no link.
struct OldFile {
  std::string path;
};

enum class Replacement { kDone, kFailed, kNotPossible };

bool Succeeds(const Command& command) {
  return RunShellCommand(command, ChildOutput::kDiscard).exitStatus == 0;
}

// Makes the target itself, never an entry inside it; a file that is there is written in place.
int CopyWithCp(const std::string& source, const std::string& target) {
  return Succeeds({"cp", "-rdT", "--", source, target}) ? 0 : EIO;
}

// Nothing unless the plain file `source` would overwrite another plain file that may be written.
std::optional<OldFile> FindOldFile(const std::string& source, const std::string& target) {
  std::error_code error;
  const fs::path path = fs::canonical(target, error);
  struct stat old;
  if (error || stat(path.c_str(), &old) != 0) return std::nullopt;
  if (!S_ISREG(old.st_mode) || access(path.c_str(), W_OK) != 0) return std::nullopt;
  if (fs::equivalent(source, path, error)) return std::nullopt;
  return OldFile{path};
}

// The empty file `spare` takes on the old file's attributes, the source's bytes and then its place.
Replacement ReplaceThrough(const std::string& spare, const std::string& source,
                           const OldFile& old) {
  if (!TakeAttributes(spare, old.path)) return Replacement::kNotPossible;
  if (CopyWithCp(source, spare) != 0) return Replacement::kFailed;
  const bool renamed = std::rename(spare.c_str(), old.path.c_str()) == 0;
  return renamed ? Replacement::kDone : Replacement::kNotPossible;
}

Replacement Replace(const std::string& source, const OldFile& old) {
  std::string spare = fs::path(old.path).parent_path() / ".copyXXXXXX";
  if (!FileDescriptor(mkostemp(spare.data(), O_CLOEXEC))) {
    return errno == ENOSPC || errno == EDQUOT ? Replacement::kFailed : Replacement::kNotPossible;
  }
  const Replacement outcome = ReplaceThrough(spare, source, old);
  if (outcome != Replacement::kDone) std::remove(spare.c_str());
  return outcome;
}

int ReplaceFile(const std::string& source, const OldFile& old) {
  switch (Replace(source, old)) {
    case Replacement::kDone: return 0;
    case Replacement::kFailed: return EIO;
    case Replacement::kNotPossible: break;
  }
  // Written in place, the old file would be left cut short by a disk that fills up.
  struct stat status;
  if (stat(source.c_str(), &status) != 0) return EIO;
  if (const int error = RoomFor(old.path, static_cast<uint64_t>(status.st_size))) return error;
  return CopyWithCp(source, old.path);
}

// Whether the target is a folder, outside the source, into which "cp" would copy the source's
// entries, writing those it has already in place.
bool IsFolderToJoin(const std::string& source, const std::string& target) {
  struct stat status;
  if (lstat(target.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
  std::error_code sourceError;
  std::error_code targetError;
  const fs::path outer = fs::canonical(source, sourceError);
  const fs::path inner = fs::canonical(target, targetError);
  if (sourceError || targetError) return false;
  return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first != outer.end();
}

int CopyEntry(const std::string& source, const std::string& target);

// Like "cp", goes on after a failure, and reports the first.
int JoinFolder(const std::string& source, const std::string& target) {
  int firstError = 0;
  std::error_code error;
  for (fs::directory_iterator entry(source, error), end; !error && entry != end;
       entry.increment(error)) {
    const int entryError = CopyEntry(entry->path(), fs::path(target) / entry->path().filename());
    if (firstError == 0) firstError = entryError;
  }
  return firstError == 0 && error ? EIO : firstError;
}

// Gives the target what "cp -rdT" would, but writes no file over another where it can be helped.
int CopyEntry(const std::string& source, const std::string& target) {
  struct stat status;
  if (lstat(source.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode) && IsFolderToJoin(source, target)) {
      return JoinFolder(source, target);
    }
    if (S_ISREG(status.st_mode)) {
      if (const std::optional<OldFile> old = FindOldFile(source, target)) {
        return ReplaceFile(source, *old);
      }
    }
  }
  return CopyWithCp(source, target);
}

// The entry that "cp" makes in the folder `destination`: one named like the source, or, for a
// source without a name of its own such as "docs/..", the folder itself.
std::string EntryIn(const std::string& destination, std::string_view source) {
  source = source.substr(0, source.find_last_not_of('/') + 1);
  const std::string_view name = source.substr(source.rfind('/') + 1);
  if (name.empty() || name == "." || name == "..") return destination;
  return fs::path(destination) / name;
}

// Whether `target` lies inside the folder `source`, which "cp" would find out only once it had made
// the target and copied into it what it reached first, leaving that in the source.
bool IsInsideFolder(const std::string& target, const std::string& source) {
  struct stat status;
  if (lstat(source.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
  std::error_code sourceError;
  std::error_code targetError;
  const fs::path folder = fs::canonical(source, sourceError);
  const fs::path inner = fs::weakly_canonical(target, targetError);
  if (sourceError || targetError) return false;
  const auto [outside, _] = std::mismatch(folder.begin(), folder.end(), inner.begin(), inner.end());
  return outside == folder.end() && inner != folder;
}

}  // namespace

int CopyOnDisk(const std::string& source, const std::string& destination) {
  std::error_code error;
  const bool intoFolder = fs::is_directory(destination, error);
  const std::string target = intoFolder ? EntryIn(destination, source) : destination;
  if (IsInsideFolder(target, source)) return EINVAL;
  return CopyEntry(source, target);
}

bool TakeAttributes(const std::string& file, const std::string& model) {
  struct stat old;
  return stat(model.c_str(), &old) == 0 && lchown(file.c_str(), old.st_uid, old.st_gid) == 0 &&
         Succeeds({"cp", "--attributes-only", "--preserve=all", "--", model, file});
}

int RoomFor(const std::string& path, uint64_t size) {
  rlimit limit;
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      size > limit.rlim_cur) {
    return EFBIG;
  }
  struct statvfs disk;
  if (statvfs(path.c_str(), &disk) != 0) return EIO;
  // A file system that counts no blocks cannot tell.
  if (disk.f_blocks == 0 || disk.f_frsize == 0) return 0;
  const uint64_t blocks = size / disk.f_frsize + (size % disk.f_frsize != 0);
  return blocks <= disk.f_bavail ? 0 : ENOSPC;
}

}  // namespace vell
