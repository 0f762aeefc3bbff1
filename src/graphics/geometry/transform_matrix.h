#pragma once

#include <cmath>

#include "graphics/geometry/units.h"

namespace vell {

// An affine transformation, laid out as cairo's. Each operation is put in front: it acts on
// coordinates before what the matrix did so far.
struct TransformMatrix {
  double xx = 1;
  double yx = 0;
  double xy = 0;
  double yy = 1;
  double x0 = 0;
  double y0 = 0;

  bool operator==(const TransformMatrix&) const = default;
  bool IsIdentity() const { return *this == TransformMatrix{}; }

  bool IsInvertible() const {
    const double determinant = xx * yy - yx * xy;
    return std::isnormal(determinant) && std::isfinite(x0) && std::isfinite(y0);
  }

  void Concat(const TransformMatrix& first) {
    *this = {first.xx * xx + first.yx * xy,      first.xx * yx + first.yx * yy,
             first.xy * xx + first.yy * xy,      first.xy * yx + first.yy * yy,
             first.x0 * xx + first.y0 * xy + x0, first.x0 * yx + first.y0 * yy + y0};
  }

  void Translate(double dx, double dy) { Concat({1, 0, 0, 1, dx, dy}); }
  void Scale(double sx, double sy) { Concat({sx, 0, 0, sy, 0, 0}); }

  // A positive angle, in radians, turns the x axis towards the y axis.
  void Rotate(double angle, Point center) {
    Translate(center.x, center.y);
    Concat({std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0});
    Translate(-center.x, -center.y);
  }
};

}  // namespace vell
