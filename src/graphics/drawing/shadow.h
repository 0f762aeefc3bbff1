#pragma once

#include "graphics/drawing/drawing_step.h"
#include "graphics/drawing/graphics_state.h"

namespace vell {

// What casts a shadow. Each step gets a fresh context of one pixel per unit.
struct ShadowCaster {
  DrawingStep draw;
  // Covers at least what `draw` does, and is quicker to measure. It only says where the shadow
  // may fall.
  DrawingStep outline;
};

// Paints on `target` the shadow of what the caster draws in and just around an area of that size.
// Without the memory nothing is painted.
void PaintShadow(cairo_t* target, const ShadowCaster& caster, const DropShadow& shadow,
                 float opacity, Points areaWidth, Points areaHeight);

}  // namespace vell
