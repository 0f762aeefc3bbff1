#pragma once

#include "graphics/drawing/drawing_step.h"
#include "graphics/drawing/graphics_state.h"

namespace vell {

// Paints on `target` the shadow of what `caster` draws in and just around an area of that size.
// The caster gets a fresh context of one pixel per unit. Without the memory nothing is painted.
void PaintShadow(cairo_t* target, DrawingStep caster, const DropShadow& shadow, float opacity,
                 Points areaWidth, Points areaHeight);

}  // namespace vell
