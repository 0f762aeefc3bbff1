#pragma once

#include <cstdint>
#include <optional>

#include "ui/gtk/gtk_types.h"

namespace vell {

// The character of a key event, taking dead keys and Multi_key sequences into account. Nothing
// while a sequence is under way and for a key without a character.
std::optional<uint32_t> ComposeKey(const GdkEventKey& event);

// The language's one-byte code of a Latin-1, editing, keypad or function key.
uint8_t KeyvalToCharacter(uint32_t keyval);

// The codes of the keys that a window acts on.
inline constexpr uint8_t kEnterCharacter = 3;
inline constexpr uint8_t kTabCharacter = 9;
inline constexpr uint8_t kReturnCharacter = 13;
inline constexpr uint8_t kEscapeCharacter = 27;

}  // namespace vell
