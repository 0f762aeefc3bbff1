#pragma once

#include <string_view>
#include <vector>

#include "core/string/string.h"

namespace vell {

// The rows or captions that a design gives as the lines of one String, in UTF-8. Each of
// `otherEndings` ends a line too. An ending at the very end adds no line.
std::vector<string> SplitLineList(const string& text, std::string_view otherEndings = {});

}  // namespace vell
