// The properties and operations of a FolderItem, and the Permissions class.

#include "core/exception/raise.h"
#include "services/files/file_types.h"
#include "services/files/folder_item.h"

using namespace vell;

namespace {

using Imp = FolderItemImp;

struct PermissionsObject : RuntimeObject {
  int64_t bits = 0;
};

ClassDecl<PermissionsObject> PermissionsClass("Permissions");

// The operation's result, or the neutral one without an implementation.
template <typename Result, typename... Parameters, typename... Args>
Result Call(Imp* imp, Result (Imp::*operation)(Parameters...), Args... args) {
  return imp ? (imp->*operation)(args...) : Result();
}

// The four ways to unwrap differ only in what they report as missing.
Imp* Silently(RuntimeObject* item) { return FolderItemImpOf(item); }

Imp* Checked(RuntimeObject* item) { return CheckedFolderItemImp(item); }

Imp* CheckingObject(RuntimeObject* item) {
  return VELL_CHECK_AS(item, "obj") ? FolderItemImpOf(item) : nullptr;
}

Imp* CheckingBoth(RuntimeObject* item) {
  return VELL_CHECK_AS(item, "obj") ? CheckedFolderItemImp(item, "obj->mImp") : nullptr;
}

void Transfer(RuntimeObject* self, RuntimeObject* destination, bool (Imp::*operation)(Imp&)) {
  if (!destination) return RaiseNilObjectException();
  Imp* source = Checked(self);
  Imp* target = source ? CheckedFolderItemImp(destination, "destination->mImp") : nullptr;
  if (target) (source->*operation)(*target);
}

}  // namespace

stringStorage* fileNameGetter(RuntimeObject* self) {
  return Call(Silently(self), &Imp::Name).Release();
}

void fileNameSetter(RuntimeObject* self, stringStorage* name) {
  Call(Checked(self), &Imp::SetName, name);
}

stringStorage* FileDisplayNameGetter(RuntimeObject* self) {
  return Call(Silently(self), &Imp::DisplayName).Release();
}

stringStorage* FolderItemPathGetter(RuntimeObject* self) {
  return Call(Silently(self), &Imp::Path).Release();
}

stringStorage* fileAbsolutePathGetter(RuntimeObject* self) {
  return Call(Silently(self), &Imp::AbsolutePath).Release();
}

stringStorage* QUIMpathFromFolderItem(RuntimeObject* self) { return fileAbsolutePathGetter(self); }

stringStorage* FileShellPathGetter(RuntimeObject* self) {
  return Call(CheckingBoth(self), &Imp::ShellPath).Release();
}

stringStorage* FileURLGetter(RuntimeObject* self) {
  return Call(CheckingBoth(self), &Imp::URLPath).Release();
}

stringStorage* FolderItemGetSaveInfo(RuntimeObject* self, RuntimeObject* relativeTo, int32_t mode) {
  Imp* imp = CheckedFolderItemImp(self, "obj->mImp");
  return Call(imp, &Imp::GetSaveInfo, Silently(relativeTo), mode).Release();
}

int64_t fileCountGetter(RuntimeObject* self) { return Call(Silently(self), &Imp::Count); }
bool fileExistsGetter(RuntimeObject* self) { return Call(Silently(self), &Imp::Exists); }
bool fileDirectoryGetter(RuntimeObject* self) { return Call(Silently(self), &Imp::IsFolder); }
bool fileAliasGetter(RuntimeObject* self) { return Call(Silently(self), &Imp::IsAlias); }
int64_t fileSizeGetter(RuntimeObject* self) { return Call(Silently(self), &Imp::Length); }

int64_t fileRFSizeGetter(RuntimeObject* self) {
  return Call(Silently(self), &Imp::ResourceForkLength);
}

stringStorage* fileTypeGetter(RuntimeObject* self) {
  Imp* imp = Silently(self);
  return imp ? BestFileTypeNameForPath(imp->AbsolutePath()).Release() : nullptr;
}

bool fileVisibleGetter(RuntimeObject* self) { return Call(Silently(self), &Imp::IsVisible); }

void fileVisibleSetter(RuntimeObject* self, bool visible) {
  Call(Silently(self), &Imp::SetVisible, visible);
}

bool FileExtensionVisibleGetter(RuntimeObject* self) {
  return Call(Silently(self), &Imp::ExtensionVisible);
}

void FileExtensionVisibleSetter(RuntimeObject* self, bool visible) {
  Call(Checked(self), &Imp::SetExtensionVisible, visible);
}

bool fileLockedGetter(RuntimeObject* self) { return Call(Silently(self), &Imp::Locked); }

void fileLockedSetter(RuntimeObject* self, bool locked) {
  Call(Checked(self), &Imp::SetLocked, locked);
}

bool FolderItemIsCurrentlyReadable(RuntimeObject* self) {
  return Call(Silently(self), &Imp::IsReadable);
}

bool FolderItemIsCurrentlyWriteable(RuntimeObject* self) {
  return Call(Silently(self), &Imp::IsWriteable);
}

stringStorage* FolderItemOwnerGetter(RuntimeObject* self) {
  return Call(CheckingObject(self), &Imp::Owner).Release();
}

void FolderItemOwnerSetter(RuntimeObject* self, stringStorage* name) {
  Imp* imp = CheckingObject(self);
  if (imp && name) imp->SetOwner(name);
}

stringStorage* FolderItemGroupGetter(RuntimeObject* self) {
  return Call(CheckingObject(self), &Imp::Group).Release();
}

void FolderItemGroupSetter(RuntimeObject* self, stringStorage* name) {
  Imp* imp = CheckingObject(self);
  if (imp && name) imp->SetGroup(name);
}

int64_t FolderItemGetPermissions(RuntimeObject* self) {
  return Call(Silently(self), &Imp::Permissions);
}

void FolderItemSetPermissionsInteger(RuntimeObject* self, int64_t bits) {
  Call(Silently(self), &Imp::SetPermissions, bits);
}

void FolderItemSetPermissionsClass(RuntimeObject* self, RuntimeObject* permissions) {
  if (!permissions) return RaiseNilObjectException();
  if (const PermissionsObject* data = PermissionsClass.GetData(permissions)) {
    FolderItemSetPermissionsInteger(self, data->bits);
  }
}

void FolderItemCreateAsFolder(RuntimeObject* self) { Call(Checked(self), &Imp::CreateAsFolder); }

void FolderItemDelete(RuntimeObject* self) { Call(Checked(self), &Imp::Delete); }

void FolderItem_RemoveFolderAndContents(RuntimeObject* self) {
  Call(Checked(self), &Imp::DeleteFolder);
}

void FolderItemCopyFileTo(RuntimeObject* self, RuntimeObject* destination) {
  Transfer(self, destination, &Imp::CopyTo);
}

void FolderItemMoveFileTo(RuntimeObject* self, RuntimeObject* destination) {
  Transfer(self, destination, &Imp::MoveTo);
}

void FolderItemImpMakeFileExecutable(RuntimeObject* self) {
  Call(CheckingBoth(self), &Imp::MakeFileExecutable);
}

void FolderItemLaunch(RuntimeObject* self, bool activate) {
  FolderItemLaunchWithParameters(self, nullptr, activate);
}

void FolderItemLaunchWithParameters(RuntimeObject* self, stringStorage* parameters, bool) {
  Call(Checked(self), &Imp::Launch, parameters);
}

RuntimeObject* FolderItemOpenResourceMovie(RuntimeObject* self, int64_t) {
  CheckedFolderItemImp(self, "obj->mImp");
  return nullptr;
}

int64_t FolderItemGetLastError(RuntimeObject* self) {
  const Imp* imp = Silently(self);
  return imp ? imp->LastError() : 0;
}

void FolderItemSetLastError(RuntimeObject* self, int64_t code) {
  Imp* imp = Silently(self);
  if (!imp) return RaiseNilObjectException();
  imp->SetLastError(code);
}

stringStorage* FolderItemGetLastErrorMessage(RuntimeObject* self) {
  return Call(CheckedFolderItemImp(self, "obj->mImp"), &Imp::LastErrorMessage).Release();
}

void PermissionsInitializer(RuntimeObject* self) { PermissionsCtor(self, 0); }

void PermissionsCtor(RuntimeObject* self, int64_t bits) {
  if (PermissionsObject* data = PermissionsClass.GetData(self)) data->bits = bits;
}

bool PermissionsGetter(RuntimeObject* self, uint32_t mask) {
  const PermissionsObject* data = PermissionsClass.GetData(self);
  return data && (data->bits & mask) == mask;
}

void PermissionsSetter(RuntimeObject* self, uint32_t mask, bool value) {
  if (PermissionsObject* data = PermissionsClass.GetData(self)) {
    data->bits = value ? data->bits | mask : data->bits & ~int64_t{mask};
  }
}
