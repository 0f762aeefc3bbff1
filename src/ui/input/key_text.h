#pragma once

#include <cstdint>

#include "core/string/string.h"

namespace vell {

// From here on "KeyDown" gets a code point in UTF-8 instead of as one byte.
inline constexpr uint32_t kFirstNonASCII = 128;

// What "KeyDown" gets for a one-byte character.
string KeyText(uint8_t character);

}  // namespace vell
