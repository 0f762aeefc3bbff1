// The newer API's FolderItem, as the rest of the library sees it. The work is done by the same
// implementation as the classic class's, and always on disk.
#pragma once

#include <optional>
#include <string>

#include "core/exception/error_or.h"
#include "core/object/class_decl.h"
#include "core/text/text.h"
#include "services/files/folder_item_imp.h"

namespace vell {

struct FolderItemData {
  FolderItemImpPtr imp;  // Null until the constructor has succeeded.
};

extern ClassDecl<FolderItemData> VellFolderItemClass;

// Nil for null.
ObjectHandle NewFolderItemFromImp(FolderItemImpPtr imp);

// For the same path, with a link followed. Nil for an item that is not on disk.
ObjectHandle FrameworkFolderItemFromClassic(RuntimeObject* classic);

// A path or a name for the file system. One that would not arrive whole is an error.
ErrorOr<string> PathFromText(const TextHandle& text);

// The native path of a FolderItem argument. Nothing, with a NilObjectException pending, for Nil and
// for an item that was never constructed.
std::optional<std::string> FilePathOrRaise(RuntimeObject* file);

}  // namespace vell
