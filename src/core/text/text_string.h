#pragma once

#include <string_view>

#include "core/string/string.h"
#include "core/text/text.h"

namespace vell {

// The characters of a classic String. Malformed bytes give the empty Text.
TextHandle TextFromString(const string& value);

// A UTF-8 String; empty when there is a lone surrogate.
string StringFromUTF16(std::u16string_view units);
inline string StringFromText(const TextHandle& text) { return StringFromUTF16(text.Units()); }

}  // namespace vell
