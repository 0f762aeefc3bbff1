#pragma once

#include <cstdint>

#include "graphics/geometry/units.h"

namespace vell {

enum class MouseButton : int32_t { kPrimary = 1, kMiddle = 2, kContextual = 3, kOther = 4 };

// One press of a mouse button.
struct MouseEventInfo {
  MouseEventInfo(int16_t modifierWord, MouseButton buttonKind, Points x, Points y)
      : position{x, y}, button(buttonKind), modifiers(modifierWord) {}

  Point position;  // in the coordinates of the window that received it
  MouseButton button;
  int32_t modifiers;
};

}  // namespace vell
