#include "services/files/disk_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "base/child_process.h"
#include "base/file_descriptor.h"

namespace vell {
namespace {

namespace fs = std::filesystem;

// A file that a copy is about to overwrite. Its path leads through no link.
struct OldFile {
  fs::path path;
  uid_t owner;
  gid_t group;
};

enum class Replacement { kDone, kFailed, kNotPossible };

bool Succeeds(const Command& command) {
  return RunShellCommand(command, ChildOutput::kDiscard).exitStatus == 0;
}

bool CopyInPlace(const std::string& source, const std::string& destination) {
  return Succeeds({"cp", "-rd", "--", source, destination});
}

// Nothing unless one plain file would overwrite another that may be written.
std::optional<OldFile> FindOldFile(const fs::path& source, fs::path destination) {
  std::error_code error;
  if (fs::is_directory(destination, error)) destination /= source.filename();
  const fs::path path = fs::canonical(destination, error);
  struct stat old;
  if (error || stat(path.c_str(), &old) != 0) return std::nullopt;
  if (!S_ISREG(old.st_mode) || access(path.c_str(), W_OK) != 0) return std::nullopt;
  if (!fs::is_regular_file(fs::symlink_status(source, error))) return std::nullopt;
  if (fs::equivalent(source, path, error)) return std::nullopt;
  return OldFile{path, old.st_uid, old.st_gid};
}

// The empty file `spare` takes on the old file's attributes, the source's bytes and then its place.
Replacement ReplaceThrough(const std::string& spare, const std::string& source,
                           const OldFile& old) {
  if (lchown(spare.c_str(), old.owner, old.group) != 0 ||
      !Succeeds({"cp", "--attributes-only", "--preserve=all", "--", old.path, spare})) {
    return Replacement::kNotPossible;
  }
  if (!CopyInPlace(source, spare)) return Replacement::kFailed;
  const bool renamed = std::rename(spare.c_str(), old.path.c_str()) == 0;
  return renamed ? Replacement::kDone : Replacement::kNotPossible;
}

Replacement Replace(const std::string& source, const OldFile& old) {
  std::string spare = old.path.parent_path() / ".copyXXXXXX";
  if (!FileDescriptor(mkostemp(spare.data(), O_CLOEXEC))) {
    return errno == ENOSPC || errno == EDQUOT ? Replacement::kFailed : Replacement::kNotPossible;
  }
  const Replacement outcome = ReplaceThrough(spare, source, old);
  if (outcome != Replacement::kDone) std::remove(spare.c_str());
  return outcome;
}

}  // namespace

bool CopyOnDisk(const std::string& source, const std::string& destination) {
  const std::optional<OldFile> old = FindOldFile(source, destination);
  const Replacement outcome = old ? Replace(source, *old) : Replacement::kNotPossible;
  if (outcome == Replacement::kNotPossible) return CopyInPlace(source, destination);
  return outcome == Replacement::kDone;
}

}  // namespace vell
