#include "services/files/resources.h"

#include <algorithm>

#include "base/resources_folder.h"

namespace vell {
namespace {

// Whether the name stays in the folder or its subfolders: no part of it leads up.
bool StaysInside(StringRef name) {
  const string utf8 = string(name).ToUTF8();
  const std::string_view path = utf8.View();
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

FolderItemImpPtr ChooseResourcesFolder() {
  const std::string name = ExecutableName();
  const std::string path = FindResourcesFolder(name.substr(0, name.rfind('.')));
  return path.empty() ? nullptr : FolderItemImp::FromPath(string(path, kEncodingUTF8));
}

}  // namespace

FolderItemImpPtr GetResourcesFolder() {
  static const auto& sFolder = *new FolderItemImpPtr(ChooseResourcesFolder());
  // Every question to an item changes its last error, so threads cannot share one.
  return sFolder ? sFolder->Clone() : nullptr;
}

FolderItemImpPtr FindResource(StringRef name) {
  if (!StaysInside(name)) return nullptr;
  const FolderItemImpPtr folder = GetResourcesFolder();
  return folder ? folder->Child(name, Aliases::kResolve) : nullptr;
}

}  // namespace vell
