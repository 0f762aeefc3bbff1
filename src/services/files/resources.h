#pragma once

#include "services/files/folder_item_imp.h"

namespace vell {

// The folder of the files that the application ships, or null. It is looked for once, under the
// executable's name without its extension.
FolderItemImpPtr GetResourcesFolder();

// The item of that name in the folder or below it, which need not exist. Null without the folder
// and for a name that leads up out of it.
FolderItemImpPtr FindResource(StringRef name);

}  // namespace vell
