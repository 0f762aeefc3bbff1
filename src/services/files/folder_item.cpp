// Making FolderItems: from paths, from each other, and by walking a folder.

#include "services/files/folder_item.h"

#include "core/exception/raise.h"
#include "services/files/folder_iterators.h"
#include "services/files/save_info.h"

namespace vell {

ClassDecl<FolderItemObject> FolderItemClass("FolderItem");

namespace {

struct FolderIteratorData {
  ObjectHandle folder;
  std::unique_ptr<FolderIterator> iterator;
};

ClassDecl<FolderIteratorData> FolderIteratorClass("_FolderItemIterator");

Aliases AliasesIf(bool resolve) { return resolve ? Aliases::kResolve : Aliases::kKeep; }

void SetImp(RuntimeObject* item, FolderItemImpPtr imp) {
  if (FolderItemObject* object = FolderItemClass.GetData(item)) object->mImp = std::move(imp);
}

// Keeps an application's subclass, without running its constructor.
RuntimeObject* NewFolderItemLike(RuntimeObject* model, FolderItemImpPtr imp) {
  if (!imp) return nullptr;
  RuntimeObject* item = RuntimeNewObject(model->classPtr);
  if (item) SetImp(item, std::move(imp));
  return item;
}

FolderItemImpPtr FromNativePath(const string& path) {
  if (IsSaveInfo(path)) return FolderItemImp::FromSaveInfo(path, nullptr);
  return IsPlainPath(path) ? FolderItemImp::FromPath(path) : nullptr;
}

FolderItemImpPtr FromPathInExistingFolder(const string& path) {
  FolderItemImpPtr imp = FromNativePath(path);
  if (!imp || IsSaveInfo(path)) return imp;
  const FolderItemImpPtr parent = imp->Parent();
  return !parent || parent->Exists() ? std::move(imp) : nullptr;
}

FolderItemImpPtr FromShellPathOrRaise(const string& path) {
  if (path.View().starts_with('/')) {
    return IsPlainPath(path) ? FolderItemImp::FromShellPath(path) : nullptr;
  }
  RaiseExceptionWithMessage(UnsupportedFormatExceptionClass,
                            "Passing non-absolute shell paths is not currently supported");
  return nullptr;
}

FolderItemImpPtr FolderItemForPath(StringRef path, int64_t pathMode, Aliases aliases) {
  const string utf8 = IsSaveInfo(path) ? string(path) : string(path).ToUTF8();
  switch (pathMode) {
    case kVellPathInExistingFolder: return Resolved(FromPathInExistingFolder(utf8), aliases);
    case kVellPathShell: return Resolved(FromShellPathOrRaise(utf8), aliases);
    case kVellPathURL: return Resolved(FolderItemImp::FromURLPath(utf8), aliases);
    case kVellPathNative: return Resolved(FromNativePath(utf8), aliases);
    default: return nullptr;
  }
}

void ConstructFromPath(RuntimeObject* self, StringRef path, int64_t pathMode, Aliases aliases) {
  if (!VELL_CHECK_AS(self, "entry")) return;
  if (FolderItemImpPtr imp = FolderItemForPath(path, pathMode, aliases)) {
    SetImp(self, std::move(imp));
  } else if (!IsExceptionPending()) {
    RaiseExceptionWithMessage(UnsupportedFormatExceptionClass,
                              "The path passed into new FolderItem was invalid");
  }
}

RuntimeObject* ChildNamed(RuntimeObject* self, StringRef name, Aliases aliases) {
  FolderItemImp* imp = CheckedFolderItemImp(self);
  return imp ? NewFolderItemLike(self, imp->Child(name, aliases)) : nullptr;
}

RuntimeObject* ChildAt(RuntimeObject* self, int32_t index, Aliases aliases) {
  if (index < 1) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  FolderItemImp* imp = CheckedFolderItemImp(self);
  return imp ? NewFolderItemLike(self, imp->Item(index - 1, aliases)) : nullptr;
}

FolderItemImp* FolderToIterateOrRaise(RuntimeObject* item) {
  FolderItemImp* imp = FolderItemImpOf(item);
  const bool exists = imp && imp->Exists();
  if (exists && imp->IsFolder()) return imp;
  RaiseExceptionWithMessage(
      IOExceptionClass, exists ? "Must be a folder to iterate" : "Folder must exist to iterate");
  return nullptr;
}

FolderIterator* ListingOf(RuntimeObject* iterator) {
  const FolderIteratorData* data = FolderIteratorClass.GetData(iterator);
  return data ? data->iterator.get() : nullptr;
}

}  // namespace

ObjectHandle NewFolderItem(FolderItemImpPtr imp) {
  if (!imp) return nullptr;
  ObjectHandle item = FolderItemClass.NewInstance();
  if (item) SetImp(item.Get(), std::move(imp));
  return item;
}

}  // namespace vell

using namespace vell;

RuntimeObject* RuntimeGetFolderItem(stringStorage* path, int64_t pathMode) {
  return NewFolderItem(FolderItemForPath(path, pathMode, Aliases::kResolve)).Release();
}

RuntimeObject* RuntimeGetTrueFolderItem(stringStorage* path, int64_t pathMode) {
  return NewFolderItem(FolderItemForPath(path, pathMode, Aliases::kKeep)).Release();
}

RuntimeObject* FolderItemFromPath(const char* path) {
  return RuntimeGetFolderItem(string(path, kEncodingUTF8).Get(), kVellPathInExistingFolder);
}

void FolderItemPathCtorNoParams(RuntimeObject* self) {
  ConstructFromPath(self, {}, kVellPathNative, Aliases::kResolve);
}

void FolderItemPathCtor(RuntimeObject* self, stringStorage* path, int64_t pathMode) {
  ConstructFromPath(self, path, pathMode, Aliases::kResolve);
}

void FolderItemPathModeAndAliasCtor(RuntimeObject* self, stringStorage* path, int64_t pathMode,
                                    bool followAlias) {
  if (pathMode < kVellPathShell || pathMode > kVellPathNative) {
    return RaiseExceptionWithMessage(InvalidArgumentExceptionClass,
                                     "The PathMode is not recognized");
  }
  ConstructFromPath(self, path, pathMode, AliasesIf(followAlias));
}

void FolderItemCopyCtor(RuntimeObject* self, RuntimeObject* other) {
  FolderItemImp* original = FolderItemImpOf(other);
  if (!self || !original) return RaiseNilObjectException();
  SetImp(self, original->Clone());
}

void FolderItemDestructor(RuntimeObject* self) { SetImp(self, nullptr); }

RuntimeObject* FolderItemGetRelative(RuntimeObject* self, stringStorage* saveInfo) {
  if (!VELL_CHECK_AS(self, "obj")) return nullptr;
  FolderItemImp* imp = FolderItemImpOf(self);
  if (imp) return NewFolderItem(FolderItemImp::FromSaveInfo(saveInfo, imp)).Release();
  RaiseNilObjectException();
  return nullptr;
}

RuntimeObject* FolderChild(RuntimeObject* self, stringStorage* name) {
  return ChildNamed(self, name, Aliases::kResolve);
}

RuntimeObject* FolderTrueChild(RuntimeObject* self, stringStorage* name) {
  return ChildNamed(self, name, Aliases::kKeep);
}

RuntimeObject* FolderItemItem(RuntimeObject* self, int32_t index) {
  return ChildAt(self, index, Aliases::kResolve);
}

RuntimeObject* FolderItemTrueItem(RuntimeObject* self, int32_t index) {
  return ChildAt(self, index, Aliases::kKeep);
}

RuntimeObject* folderParentGetter(RuntimeObject* self) {
  FolderItemImp* imp = FolderItemImpOf(self);
  return imp ? NewFolderItemLike(self, imp->Parent()) : nullptr;
}

RuntimeObject* folderFindFolder(RuntimeObject* self, int64_t code) {
  FolderItemImpPtr folder = FolderItemImp::FromSpecialFolder(SpecialFolderCode{code});
  if (!self || !folder) return NewFolderItem(std::move(folder)).Release();
  CheckedFolderItemImp(self);
  return NewFolderItemLike(self, std::move(folder));
}

RuntimeObject* FolderItem_Children(RuntimeObject* self, bool resolveAliases) {
  FolderItemImp* folder = VELL_CHECK_AS(self, "obj") ? FolderToIterateOrRaise(self) : nullptr;
  if (!folder) return nullptr;
  std::unique_ptr<FolderIterator> listing = folder->NewFolderIterator(AliasesIf(resolveAliases));
  ObjectHandle iterator = listing ? FolderIteratorClass.NewInstance() : nullptr;
  if (iterator) *FolderIteratorClass.GetData(iterator) = {ObjectHandle(self), std::move(listing)};
  return iterator.Release();
}

bool FolderItemIterator_MoveNext(RuntimeObject* iterator) {
  FolderIterator* listing = ListingOf(iterator);
  return listing && listing->Next();
}

RuntimeObject* FolderItemIterator_Value(RuntimeObject* iterator) {
  FolderIterator* listing = ListingOf(iterator);
  return listing ? NewFolderItem(listing->Current()).Release() : nullptr;
}

void FolderItemIterator_Destructor(RuntimeObject* iterator) {
  if (FolderIteratorData* data = FolderIteratorClass.GetData(iterator)) data->iterator.reset();
}
