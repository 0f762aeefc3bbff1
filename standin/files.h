// Classic FolderItems, to and from native paths.
#pragma once

#include <string>
#include <string_view>

#include "standin/values.h"

namespace standin {

// A link stands for itself, and nothing need exist at the path.
Object FolderItemAt(std::string_view path);

// A folder's ends with "/". That of Nil is "Nil".
std::string PathOf(RuntimeObject* item);

}  // namespace standin
