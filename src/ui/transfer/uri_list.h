#pragma once

#include <string_view>
#include <vector>

#include "core/string/string.h"

namespace vell {

// Whether a "text/uri-list" starts with a file. Any other is dropped as text.
bool IsFileURIList(std::string_view list);

// The absolute paths of the list's "file:" lines. A host other than "localhost" becomes the first
// folder. Lines of any other kind, and paths with a zero byte, are left out.
std::vector<string> PathsInURIList(std::string_view list);

}  // namespace vell
