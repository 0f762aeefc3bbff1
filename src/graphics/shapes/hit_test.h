#pragma once

#include "graphics/shapes/shape.h"

namespace vell {

// Whether the point lies in the shape's exact area, whatever its segments. Edges are outside.
bool ShapeContains(const RectShape& shape, ShapePoint point);

}  // namespace vell
