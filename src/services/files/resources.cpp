#include "services/files/resources.h"

#include "base/resources_folder.h"

namespace vell {
namespace {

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
  const FolderItemImpPtr folder = GetResourcesFolder();
  return folder ? folder->Child(name, Aliases::kResolve) : nullptr;
}

}  // namespace vell
