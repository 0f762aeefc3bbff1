#pragma once

#include <variant>
#include <vector>

#include "graphics/geometry/units.h"

namespace vell {

// Runs from the start angle to the end angle, in radians.
struct ArcSegment {
  Point center;
  double radius = 0;
  double startAngle = 0;
  double endAngle = 0;
  bool negative = false;  // through decreasing angles
};

struct CubicSegment {
  Point firstControl;
  Point secondControl;
  Point end;
};

struct QuadraticSegment {
  Point control;
  Point end;
};

struct LineSegment {
  Point end;
};

struct MoveSegment {
  Point end;
};

struct RectSegment {
  Point corner;
  double width = 0;
  double height = 0;
};

// The corners are the quarters of an oval of the given size.
struct RoundRectSegment {
  Point corner;
  double width = 0;
  double height = 0;
  double ovalWidth = 0;
  double ovalHeight = 0;
};

using PathSegment = std::variant<ArcSegment, CubicSegment, QuadraticSegment, LineSegment,
                                 MoveSegment, RectSegment, RoundRectSegment>;

// A vector path. It may start with any kind of segment.
using Path = std::vector<PathSegment>;

// Where the last segment ends; for a rectangle, its top-left corner. (0, 0) for an empty path.
Point CurrentPoint(const Path& path);

// Whether the path is exactly one plain rectangle, moves aside.
bool IsRectangle(const Path& path);

}  // namespace vell
