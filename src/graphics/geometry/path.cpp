/*
 * Answers two questions about a path from its segments alone: where it ends, and whether it
 * amounts to one rectangle.
 */
#include "graphics/geometry/path.h"

#include <cmath>
#include <cstddef>

namespace vell {
namespace {

// Only the end angle counts: center (10, 10), radius 5 and end angle 0 give (15, 10).
Point EndOf(const ArcSegment& arc) {
  return {arc.center.x + arc.radius * std::cos(arc.endAngle),
          arc.center.y + arc.radius * std::sin(arc.endAngle)};
}

Point EndOf(const RectSegment& rect) { return rect.corner; }
Point EndOf(const RoundRectSegment& rect) { return rect.corner; }

template <typename Segment>
Point EndOf(const Segment& segment) {
  return segment.end;
}

}  // namespace

Point CurrentPoint(const Path& path) {
  if (path.empty()) return {};
  return std::visit([](const auto& segment) { return EndOf(segment); }, path.back());
}

// Empty paths, two rectangles and rounded rectangles all give false.
bool IsRectangle(const Path& path) {
  size_t rectangles = 0;
  for (const PathSegment& segment : path) {
    if (std::holds_alternative<MoveSegment>(segment)) continue;
    if (!std::holds_alternative<RectSegment>(segment)) return false;
    ++rectangles;
  }
  return rectangles == 1;
}

}  // namespace vell
