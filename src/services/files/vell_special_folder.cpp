// The newer API's SpecialFolder.

#include "base/resources_folder.h"
#include "core/exception/raise.h"
#include "services/files/vell_folder_item.h"
#include "vell/io.h"

namespace vell {
namespace {

RuntimeObject* FolderForKind(SpecialFolderCode code) {
  FolderItemImpPtr folder = FolderItemImp::FromSpecialFolder(code);
  if (!folder) RaiseFrameworkException(FrameworkPlatformNotSupportedExceptionClass);
  return NewFolderItemFromImp(std::move(folder)).Release();
}

// It is looked for once, under the executable's name without its extension.
const std::string& ResourcesFolderPath() {
  static const auto& sPath = *new std::string([] {
    const std::string name = ExecutableName();
    return FindResourcesFolder(name.substr(0, name.rfind('.')));
  }());
  return sPath;
}

FolderItemImpPtr FindResource(StringRef name) {
  if (ResourcesFolderPath().empty()) return nullptr;
  const string folder(ResourcesFolderPath(), kEncodingUTF8);
  FolderItemImpPtr item = FolderItemImp::FromPath(folder)->Child(name, Aliases::kResolve);
  return item && item->Exists() ? std::move(item) : nullptr;
}

}  // namespace
}  // namespace vell

using namespace vell;

RuntimeObject* SpecialFolder_ApplicationSupport() {
  return FolderForKind(SpecialFolderCode::kApplicationSupport);
}

RuntimeObject* SpecialFolder_Caches() { return FolderForKind(SpecialFolderCode::kCaches); }

RuntimeObject* SpecialFolder_Documents() { return FolderForKind(SpecialFolderCode::kDocuments); }

RuntimeObject* SpecialFolder_Temporary() { return FolderForKind(SpecialFolderCode::kTemporary); }

RuntimeObject* SpecialFolder_GetResource(RuntimeText* name) {
  ErrorOr<string> native = PathFromText(name);
  if (native.RaiseIfError()) return nullptr;
  FolderItemImpPtr item = FindResource(native.Value());
  if (!item) {
    RaiseFrameworkException(FrameworkInvalidArgumentExceptionClass,
                            TextHandle(name) + " not found");
  }
  return NewFolderItemFromImp(std::move(item)).Release();
}
