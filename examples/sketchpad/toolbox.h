// The column of controls beside the paper: tool, colour and pen width.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "examples/sketchpad/drawing.h"
#include "standin/window_builder.h"

namespace sketchpad {

inline constexpr int kToolboxWidth = 160;

inline constexpr std::array<uint32_t, 12> kPalette = {0x000000, 0x868E96, 0xFFFFFF, 0x8D5A34,
                                                      0xE03131, 0xFD7E14, 0xFCC419, 0x40C057,
                                                      0x15AABF, 0x1C7ED6, 0x7048E8, 0xF06595};

using Chosen = std::function<void()>;

// The controls write the user's choices to `style`, which has to outlive them, and call `chosen`
// once they have written a new tool or colour.
std::vector<standin::ControlDesign> DesignToolbox(Style& style, const Chosen& chosen);

// Shows the colour and width of the pen again. `control` is any control of the main window.
void RefreshSample(RuntimeObject* control);

}  // namespace sketchpad
