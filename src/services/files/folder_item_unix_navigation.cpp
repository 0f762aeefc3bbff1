// The ways from an item on disk to its parent, its children and the target of a link.

#include <dirent.h>

#include <cerrno>
#include <filesystem>

#include "base/c_handle.h"
#include "services/files/folder_item_unix.h"
#include "services/files/folder_iterators.h"
#include "services/files/relative_path.h"

namespace vell {
namespace {

namespace fs = std::filesystem;

class FolderIteratorUnix final : public FolderIterator {
 public:
  FolderIteratorUnix(std::string folder, Aliases aliases)
      : mFolder(std::move(folder)), mAliases(aliases), mStream(opendir(mFolder.c_str())) {
    if (!IsOpen()) mError = errno;
  }

  bool IsOpen() const { return mStream != nullptr; }
  // 0, or the errno value of the failure that left entries out.
  int Error() const { return mError; }

  bool Next() override {
    while (IsOpen()) {
      errno = 0;
      const dirent* entry = readdir(mStream.get());
      if (!entry) {
        if (errno != 0) mError = errno;
        break;
      }
      mName = entry->d_name;
      if (mName != "." && mName != "..") return true;
    }
    mName.clear();
    return false;
  }

  FolderItemImpPtr Current() override {
    if (mName.empty()) return nullptr;
    return FolderItemImpUnix::ForPath(JoinPath(mFolder, mName), mAliases);
  }

 private:
  std::string mFolder;
  Aliases mAliases;
  CHandle<DIR, closedir> mStream;
  std::string mName;
  int mError = 0;
};

// ".." leads to the parent of the real folder, which the text of a path that passes through a link
// does not show. So the system walks as far as the last one.
std::string FollowTarget(const std::string& folder, const std::string& target) {
  constexpr std::string_view kUp = "/../";
  const std::string path = folder + target;
  const size_t lastUp = (path + '/').rfind(kUp);
  std::error_code error;
  const fs::path real = fs::canonical(path.substr(0, lastUp + kUp.size()), error);
  if (error) return path;
  FolderItemImpUnix start(real);
  return ResolveRelativePath(path.substr(lastUp + kUp.size() - 1), start);
}

bool LeadsUpwards(const std::string& target) {
  return ('/' + target + '/').find("/../") != std::string::npos;
}

}  // namespace

FolderItemImpPtr FolderItemImpUnix::Parent() {
  return mPath.size() > 1 ? ForPath(PathBeforeName()) : nullptr;
}

FolderItemImpPtr FolderItemImpUnix::Child(StringRef name, Aliases aliases) {
  if (!IsFolder() || !IsPlainPath(name)) return nullptr;
  const string utf8 = string(name).ToUTF8();
  if (utf8.View() == ".") return ForPath(mPath);
  if (utf8.View() == "..") return Parent();
  return ForPath(JoinPath(mPath, utf8.View()), aliases);
}

int64_t FolderItemImpUnix::Count() {
  FolderIteratorUnix entries(mPath, Aliases::kKeep);
  int64_t count = 0;
  while (entries.Next()) ++count;
  return count;
}

FolderItemImpPtr FolderItemImpUnix::Item(int64_t index, Aliases aliases) {
  FolderIteratorUnix entries(mPath, aliases);
  for (int64_t position = 0; entries.Next(); ++position) {
    if (position == index) return entries.Current();
  }
  return nullptr;
}

std::vector<FolderItemImpPtr> FolderItemImpUnix::ListChildren(Aliases aliases) {
  std::vector<FolderItemImpPtr> children;
  FolderIteratorUnix entries(mPath, aliases);
  while (entries.Next()) children.push_back(entries.Current());
  SetLastError(entries.Error());
  return children;
}

std::unique_ptr<FolderIterator> FolderItemImpUnix::NewFolderIterator(Aliases aliases) {
  auto entries = std::make_unique<FolderIteratorUnix>(mPath, aliases);
  if (!entries->IsOpen()) return nullptr;
  return entries;
}

FolderItemImpPtr FolderItemImpUnix::ResolveAlias() {
  if (!IsAlias()) return nullptr;
  std::error_code error;
  const std::string target = fs::read_symlink(mPath, error);
  if (error) {
    SetLastError(error.value());
    return nullptr;
  }
  if (target.starts_with('/')) return ForPath(target);
  if (!LeadsUpwards(target)) return ForPath(ResolveRelativePath(target, *this));
  return ForPath(FollowTarget(JoinPath(PathBeforeName(), {}), target));
}

}  // namespace vell
