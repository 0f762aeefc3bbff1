#pragma once

#include <cairo.h>

#include <optional>

#include "graphics/geometry/rect.h"

namespace vell {

// The user coordinates that a context can take as it is transformed now. cairo keeps paths in
// 24.8 fixed point and lets larger values wrap around; the reach ends well before that, and still
// far outside any surface.
class Reach {
 public:
  explicit Reach(cairo_t* cr);

  bool Holds(Point center, double radius = 0) const;

  // A far point moves in along the line towards the surface. Nothing for one that is not finite.
  std::optional<Point> PullIn(Point point) const;

  // Far edges move in, each by itself. Nothing when one is not a number.
  std::optional<Rect> PullIn(const Rect& rect) const;

 private:
  Point mCenter;
  double mHalfWidth;
  double mHalfHeight;
};

}  // namespace vell
