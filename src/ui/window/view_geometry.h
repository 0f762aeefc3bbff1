#pragma once

#include <cstdint>

#include "graphics/geometry/units.h"

namespace vell {

struct RuntimeView;

// Changes the view's own rectangle (see SetPosition) and has its window pane, if any, follow. Does
// nothing in full screen.
void SetViewPosition(RuntimeView& view, uint32_t which, Points value);

// Hands the view's size limits to its window pane, if any.
void ApplySizeLimits(const RuntimeView& view);

}  // namespace vell
