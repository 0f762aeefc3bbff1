#pragma once

#include <cstdint>

#include "graphics/surface/drawable_cairo.h"

namespace vell {

// Writes `replacement` over all pixels that are connected to (x, y) through their sides and equal
// it in `significantBits`. The seed lies inside the buffer.
void SeedFill(const PixelBuffer& pixels, int32_t x, int32_t y, uint32_t replacement,
              uint32_t significantBits);

}  // namespace vell
