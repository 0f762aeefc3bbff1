#pragma once

#include "core/string/string.h"
#include "core/text/text.h"

namespace vell {

// The characters of a classic String. Malformed bytes give the empty Text.
TextHandle TextFromString(const string& value);

// A UTF-8 String; empty when there is a lone surrogate.
string StringFromText(const TextHandle& text);

}  // namespace vell
