#include "services/files/relative_path.h"

#include <algorithm>
#include <vector>

#include "services/files/folder_item_unix.h"

namespace vell {
namespace {

// Without a final "/", so that of the root is empty.
std::string StartingFolder(FolderItemImp& item) {
  const FolderItemImpPtr parent = item.IsFolder() ? nullptr : item.Parent();
  std::string path = (parent ? *parent : item).AbsolutePath().ToStdString();
  if (path.ends_with('/')) path.pop_back();
  return path;
}

// Two slashes in a row have an empty component between them.
std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> components;
  if (path.starts_with('/')) path.remove_prefix(1);
  for (size_t start = 0; !path.empty() && start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    components.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return components;
}

}  // namespace

std::string RelativePath(FolderItemImp& item, FolderItemImp& relativeTo) {
  const std::vector<std::string> base = Components(StartingFolder(relativeTo));
  const std::vector<std::string> target = Components(StartingFolder(item));
  auto [up, down] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());

  std::string path;
  for (; up != base.end(); ++up) path += "../";
  for (; down != target.end(); ++down) path += *down + '/';
  if (!item.IsFolder()) path += item.Name().View();
  if (path.ends_with('/')) path.pop_back();
  return path;
}

std::string ResolveRelativePath(std::string_view path, FolderItemImp& relativeTo) {
  std::string result = StartingFolder(relativeTo);
  for (const std::string& component : Components(path)) {
    if (component == "..") {
      const size_t slash = result.rfind('/');
      if (slash == result.npos) return {};
      result.resize(slash);
    } else if (!component.empty() && component != ".") {
      result += '/' + component;
    }
  }
  if (result.empty() || FolderItemImpUnix(result).IsFolder()) result += '/';
  return result;
}

}  // namespace vell
