// The newer API's SpecialFolder.

#include "core/exception/raise.h"
#include "services/files/resources.h"
#include "services/files/vell_folder_item.h"
#include "vell/io.h"

namespace vell {
namespace {

RuntimeObject* FolderForKind(SpecialFolderCode code) {
  FolderItemImpPtr folder = FolderItemImp::FromSpecialFolder(code);
  if (!folder) RaiseFrameworkException(FrameworkPlatformNotSupportedExceptionClass);
  return NewFolderItemFromImp(std::move(folder)).Release();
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
  // A name that no file can have names no resource.
  ErrorOr<string> native = PathFromText(name);
  FolderItemImpPtr item = native.HasValue() ? FindResource(native.Value()) : nullptr;
  if (!item || !item->Exists()) {
    RaiseFrameworkException(FrameworkInvalidArgumentExceptionClass,
                            TextHandle(name) + " not found");
    return nullptr;
  }
  return NewFolderItemFromImp(std::move(item)).Release();
}
