// The column of controls beside the paper: tool, colour and pen width.
#pragma once

#include <vector>

#include "examples/sketchpad/drawing.h"
#include "standin/window_builder.h"

namespace sketchpad {

inline constexpr int kToolboxWidth = 160;

// The controls write the user's choices to `style`, which has to outlive them.
std::vector<standin::ControlDesign> DesignToolbox(Style& style);

}  // namespace sketchpad
