#pragma once

#include <cstdint>

namespace vell {

// The bits of a modifier word. No event ever carries the Super bit.
inline constexpr uint32_t kSuperModifier = 0x100;
inline constexpr uint32_t kShiftModifier = 0x200;
inline constexpr uint32_t kAltModifier = 0x800;
inline constexpr uint32_t kControlModifier = 0x1000;

// The modifier word of the last key or mouse event.
uint32_t GetModifiers();
void SetModifiers(uint32_t modifiers);

uint32_t ModifiersFromGdkState(uint32_t state);

// Keeps the modifier word in step with the key events of all windows from now on.
void StartTrackingKeys();

// Forgets the keys held, whose release a window that lost the focus will not see.
void ClearKeysDown();

}  // namespace vell
