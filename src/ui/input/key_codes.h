#pragma once

#include <cstdint>

#include "core/string/string.h"

namespace vell {

// A key code of the language is a virtual key up to 127 and an X key symbol above.

// The key symbol of a key code; 0 for a code without a key.
uint32_t KeyNameKeysym(uint32_t keyCode);

// The same, with kNoKeysym for a code without a key.
inline constexpr uint32_t kNoKeysym = 0xFFFFFF;
uint32_t AsyncKeyDownKeysym(uint32_t keyCode);

// The name that the Keyboard module gives a key; empty for a code without one.
string KeyCodeName(uint32_t keyCode);

// Asks the X server whether the key is down now.
bool IsKeyDown(uint32_t keyCode);

}  // namespace vell
