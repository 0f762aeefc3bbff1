// Paths that start at another item: at the item itself if it is a folder, else at its parent. They
// are worked out on the text alone, without following links.
#pragma once

#include <string>
#include <string_view>

#include "services/files/folder_item_imp.h"

namespace vell {

// Such as "a.txt" or "../music"; empty for the starting folder itself.
std::string RelativePath(FolderItemImp& item, FolderItemImp& relativeTo);

// The absolute path, which ends with "/" for a folder. Empty when it would lie above the root.
std::string ResolveRelativePath(std::string_view path, FolderItemImp& relativeTo);

}  // namespace vell
