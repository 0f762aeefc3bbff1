#pragma once

#include <cairo.h>

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "graphics/geometry/rect.h"

namespace vell {

// The user coordinates that a context can take as it is transformed now. cairo keeps paths in
// 24.8 fixed point and lets larger values wrap around; the reach ends well before that, and still
// far outside any surface.
class Reach {
 public:
  explicit Reach(cairo_t* cr);

  bool Holds(Point center, double radius = 0) const;

  // Whether a point that far from another is still placed to a small fraction of a pixel.
  bool Resolves(double distance) const;

  // A far point moves in along the line towards the surface. Nothing for one that is not finite.
  std::optional<Point> PullIn(Point point) const;

  // Far edges move in, each by itself. Nothing when one is not a number.
  std::optional<Rect> PullIn(const Rect& rect) const;

  // Where the straight way between two finite points runs within reach, as the fractions of the
  // way at which that part begins and ends. Nothing when no part of it does.
  std::optional<std::pair<double, double>> Span(Point from, Point to) const;

  // Whether the box around the points overlaps the reach.
  bool Meets(std::span<const Point> points) const;

  // The point that fraction of the way from one finite point to another, however far apart.
  static Point Along(Point from, Point to, double fraction);

  // The corners of the reach, in order, that a straight way between two points passes, seen from
  // within, when no part of that way is within reach.
  std::vector<Point> CornersPassed(Point from, Point to) const;

 private:
  Point mCenter;
  double mHalfWidth;
  double mHalfHeight;
};

}  // namespace vell
