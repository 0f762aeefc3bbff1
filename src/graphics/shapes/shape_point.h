#pragma once

#include <cmath>

namespace vell {

// A position or a displacement in the plane of the shapes.
struct ShapePoint {
  friend constexpr ShapePoint operator+(ShapePoint a, ShapePoint b) {
    return {a.x + b.x, a.y + b.y};
  }
  friend constexpr ShapePoint operator-(ShapePoint a, ShapePoint b) {
    return {a.x - b.x, a.y - b.y};
  }
  friend constexpr ShapePoint operator*(ShapePoint point, double factor) {
    return {point.x * factor, point.y * factor};
  }

  double x = 0;
  double y = 0;
};

constexpr double DistanceSquared(ShapePoint a, ShapePoint b) {
  const ShapePoint step = b - a;
  return step.x * step.x + step.y * step.y;
}

// Turns points about (0, 0). A positive angle turns the x axis towards the y axis.
class Turn {
 public:
  explicit Turn(double angle) : mCos(std::cos(angle)), mSin(std::sin(angle)) {}

  ShapePoint operator()(ShapePoint point) const {
    return {point.x * mCos - point.y * mSin, point.y * mCos + point.x * mSin};
  }

 private:
  double mCos;
  double mSin;
};

}  // namespace vell
