// Movies and sounds from files, for FolderItem and the application's resources.
#pragma once

#include "core/object/handle.h"
#include "services/files/folder_item_imp.h"

namespace vell::MediaIO {

// Nil for a file that does not exist; one inside a virtual volume raises
// UnsupportedOperationException. A file that exists but cannot be played gives an object that
// plays nothing.
ObjectHandle OpenAsMovie(FolderItemImp& item);
ObjectHandle OpenAsSound(FolderItemImp& item);

}  // namespace vell::MediaIO
