// What the newer API's streams are opened with.
#pragma once

#include <string_view>

#include "standin/values.h"

namespace standin {

// A vell.IO.FolderItem. A link stands for itself.
Object NewFolderItem(std::string_view path);

// A Vell.Core.TextEncoding.
Object EncodingNamed(std::string_view name);

}  // namespace standin
