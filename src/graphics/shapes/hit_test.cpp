/*
 * Tests a point of the drawing against the exact geometry of a box-based shape. The point is
 * brought into the shape's own frame once, and the shape's kind then selects the test. The curved
 * tests start from the plain box and narrow it down.
 */
#include "graphics/shapes/hit_test.h"

#include <cmath>

#include "graphics/shapes/outline.h"

namespace vell {
namespace {

// All points here are in the shape's own frame.

bool RectContains(const RectShape& shape, ShapePoint point) {
  // A width or height of 0 or less contains nothing, as no absolute value lies below it.
  return std::abs(point.x) < shape.width / 2 && std::abs(point.y) < shape.height / 2;
}

// Where the point lands when an ellipse of that size is stretched into a circle as wide as it.
ShapePoint OnCircle(ShapePoint point, ShapePoint size) {
  // For a size of 40 by 20, (10, 5) becomes (10, 10), which lies at an eighth of a turn.
  // EllipseWalk counts its angles in this stretched sense too.
  return {point.x, point.y * size.x / size.y};
}

bool EllipseContains(ShapePoint size, ShapePoint point) {
  const double radius = size.x / 2;
  return DistanceSquared({}, OnCircle(point, size)) < radius * radius;
}

bool OvalContains(const RectShape& shape, ShapePoint point) {
  // The box test comes first because it rejects empty and negative sizes, before OnCircle divides
  // by the height and the squared radius hides a sign.
  return RectContains(shape, point) && EllipseContains({shape.width, shape.height}, point);
}

bool ArcContains(const ArcShape& shape, ShapePoint point) {
  if (!OvalContains(shape, point)) return false;
  const ShapePoint direction = OnCircle(point, {shape.width, shape.height});
  double angle = std::atan2(direction.y, direction.x);
  // std::atan2 answers from minus to plus half a turn, while startAngle counts within the first
  // turn.
  if (angle < 0) angle += kFullTurn;
  const double swept = angle - shape.startAngle;
  // The swept angle is wrapped into the arc's direction. In degrees, a start of 270 and an arc of
  // 180 turn a point at 30 into -240, then 120, which is inside.
  if (shape.arcAngle >= 0) return (swept < 0 ? swept + kFullTurn : swept) < shape.arcAngle;
  return (swept > 0 ? swept - kFullTurn : swept) > shape.arcAngle;
}

bool RoundRectContains(const RoundRectShape& shape, ShapePoint point) {
  if (!RectContains(shape, point)) return false;
  if (!HasRoundCorners(shape)) return true;
  const ShapePoint corner = CornerSize(shape);
  // The absolute values fold all four corners into one. For a 100 by 60 box with 20 by 20 corners,
  // the centre is at (40, 20), so (47, 27) gives (7, 7) and is inside, as 98 < 100.
  const ShapePoint fromCornerCenter{std::abs(point.x) - (shape.width / 2 - corner.x / 2),
                                    std::abs(point.y) - (shape.height / 2 - corner.y / 2)};
  // Only beyond the corner centre on both axes can the rounding cut anything off.
  if (fromCornerCenter.x < 0 || fromCornerCenter.y < 0) return true;
  return EllipseContains(corner, fromCornerCenter);
}

}  // namespace

bool ShapeContains(const RectShape& shape, ShapePoint point) {
  const ShapePoint local = ToLocal(shape, point);
  switch (shape.kind) {
    case ShapeKind::kOval: return OvalContains(shape, local);
    case ShapeKind::kArc: return ArcContains(static_cast<const ArcShape&>(shape), local);
    case ShapeKind::kRoundRect:
      return RoundRectContains(static_cast<const RoundRectShape&>(shape), local);
    default: return RectContains(shape, local);
  }
}

}  // namespace vell
