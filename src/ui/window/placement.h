#pragma once

#include <cstdint>

#include "ui/window/window.h"

namespace vell {

// Where a new window goes. There is one screen, so the main one is also the parent's. Any other
// value leaves it where its bounds are.
enum class Placement : int64_t {
  kDefault = 0,
  kParentWindow = 1,
  kMainScreen = 2,
  kParentWindowScreen = 3,
  kStagger = 4,
  kCenter = 5,
};

constexpr bool MovesWindow(Placement placement) {
  return placement >= Placement::kDefault && placement <= Placement::kCenter;
}

// Moves `bounds` by the offset that the placement asks for and then onto the screen. Without a
// parent, the front window of the same category stands for it. Returns that offset, which does not
// include the move onto the screen.
Point PlaceNewWindowBounds(Rect& bounds, Placement placement, Window* parent, FrameType frameType);

// Moves a rectangle into the available area of the screen, leaving room for a title bar.
void ConstrainRectToScreen(Rect& rect);

}  // namespace vell
