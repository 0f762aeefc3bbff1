// Where the application's executable is. That is worked out once, from the name by which it was
// started; a link of that name is followed.
#pragma once

#include <string>

#include "services/files/folder_item_imp.h"

namespace vell {

const std::string& ApplicationPath();

// Ends with "/".
std::string ApplicationFolder();

FolderItemImpPtr ApplicationItem();

}  // namespace vell
