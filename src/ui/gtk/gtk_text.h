#pragma once

#include <string>

#include "core/string/string.h"

namespace vell {

// A String as GTK needs it: valid UTF-8, up to the first NUL. Damaged bytes become U+FFFD.
std::string ToGtkText(StringRef text);

}  // namespace vell
