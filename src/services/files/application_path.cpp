#include "services/files/application_path.h"

#include <string_view>

#include "base/executable.h"
#include "core/loop/command_line.h"
#include "services/files/folder_item_unix.h"

namespace vell {
namespace {

FolderItemImpPtr WalkFromWorkingFolder(std::string_view path) {
  FolderItemImpPtr item = FolderItemImp::FromSpecialFolder(SpecialFolderCode::kWorkingFolder);
  while (item && !path.empty()) {
    const std::string_view name = path.substr(0, path.find('/'));
    item = item->Child(string(name, kEncodingUTF8), Aliases::kResolve);
    path.remove_prefix(std::min(name.size() + 1, path.size()));
  }
  return item;
}

// Null for a bare name, which was searched on PATH and says nothing about a folder.
FolderItemImpPtr ItemForProgramName(std::string_view name) {
  if (name.starts_with('/')) return FolderItemImpUnix::ForPath(std::string(name));
  return name.find('/') == name.npos ? nullptr : WalkFromWorkingFolder(name);
}

std::string FindApplicationPath() {
  const FolderItemImpPtr item =
      Resolved(ItemForProgramName(gArgc > 0 ? gArgv[0] : ""), Aliases::kResolve);
  if (!item || !item->Exists() || item->IsFolder()) return ExecutablePath();
  return item->AbsolutePath().ToStdString();
}

}  // namespace

const std::string& ApplicationPath() {
  static const auto& sPath = *new std::string(FindApplicationPath());
  return sPath;
}

std::string ApplicationFolder() {
  const std::string& path = ApplicationPath();
  return JoinPath(path.substr(0, path.rfind('/')), {});
}

FolderItemImpPtr ApplicationItem() {
  return std::make_unique<FolderItemImpUnix>(ApplicationPath());
}

}  // namespace vell
