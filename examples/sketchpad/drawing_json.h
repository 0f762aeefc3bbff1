// The format of a drawing's file. The points are x, y, x, y and so on.
//
//   {"sketchpad": 1, "strokes": [
//     {"tool": "line", "color": "#1C7ED6", "width": 4, "filled": false, "points": [8, 8, 90, 40]}]}
#pragma once

#include <string>

#include "examples/sketchpad/drawing.h"

namespace sketchpad {

std::string ToJson(const Drawing& drawing);

// Throws std::runtime_error, with words for the user, unless the text is a sound drawing.
Drawing FromJson(const std::string& text);

}  // namespace sketchpad
