// The classic FolderItem class, as the rest of the library sees it.
#pragma once

#include "base/check.h"
#include "core/object/class_decl.h"
#include "core/object/handle.h"
#include "services/files/folder_item_imp.h"
#include "vell/folder_item.h"

namespace vell {

struct FolderItemObject : RuntimeObject {
  FolderItemImpPtr mImp;  // Null until a constructor has succeeded.
};

extern ClassDecl<FolderItemObject> FolderItemClass;

// A FolderItem around the implementation; Nil for null.
ObjectHandle NewFolderItem(FolderItemImpPtr imp);

// For a native path, which is not resolved and need not lead anywhere.
inline ObjectHandle NewFolderItemFromPath(StringRef path) {
  return NewFolderItem(FolderItemImp::FromPath(path));
}

// Null for Nil, for an object of another class and for an item without an implementation.
inline FolderItemImp* FolderItemImpOf(RuntimeObject* item) {
  const FolderItemObject* object = FolderItemClass.GetDataIfInstance(item);
  return object ? object->mImp.get() : nullptr;
}

// The same, but null is reported as the failed check `condition`.
inline FolderItemImp* CheckedFolderItemImp(RuntimeObject* item,
                                           const char* condition = "entry->mImp") {
  FolderItemImp* imp = FolderItemImpOf(item);
  VELL_CHECK_AS(imp, condition);
  return imp;
}

}  // namespace vell
