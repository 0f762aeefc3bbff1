// Shapes as polygons in the coordinates of the drawing. Curved edges become straight segments: as
// many as the shape asks for, or else more the larger it appears, and never more than a fixed
// limit.
#pragma once

#include <vector>

#include "graphics/geometry/units.h"
#include "graphics/shapes/shape.h"

namespace vell {

using Outline = std::vector<ShapePoint>;

// Clockwise from the bottom-right corner.
Outline GetRectPoints(const RectShape& shape);

Outline GetRoundRectPoints(const RoundRectShape& shape);
Outline GetOvalPoints(const OvalShape& shape);

// The last point, which only closes the area to be filled, is the centre of the arc and the middle
// of the curve's chord.
Outline GetArcPoints(const ArcShape& shape);
Outline GetCurvePoints(const CurveShape& curve);

// The member curves, joined by straight edges where they do not meet.
Outline GetFigurePoints(const Group2D& figure);

// From the drawing to the shape's own frame, in which its box is upright, unscaled and centred.
ShapePoint ToLocal(const Object2D& shape, ShapePoint point);

bool HasRoundCorners(const RoundRectShape& shape);

// The width and height of the corner ellipse, kept a little smaller than the box.
ShapePoint CornerSize(const RoundRectShape& shape);

}  // namespace vell
