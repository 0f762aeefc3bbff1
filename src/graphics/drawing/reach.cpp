#include "graphics/drawing/reach.h"

#include <algorithm>
#include <cmath>

namespace vell {
namespace {

constexpr double kReachInPixels = 1 << 20;

}  // namespace

Reach::Reach(cairo_t* cr) {
  cairo_device_to_user(cr, &mCenter.x.value, &mCenter.y.value);
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  mHalfWidth = kReachInPixels / (std::abs(matrix.xx) + std::abs(matrix.yx));
  mHalfHeight = kReachInPixels / (std::abs(matrix.xy) + std::abs(matrix.yy));
}

bool Reach::Holds(Point center, double radius) const {
  return std::abs(center.x - mCenter.x) + std::abs(radius) <= mHalfWidth &&
         std::abs(center.y - mCenter.y) + std::abs(radius) <= mHalfHeight;
}

std::optional<Point> Reach::PullIn(Point point) const {
  if (Holds(point)) return point;
  const double dx = point.x - mCenter.x;
  const double dy = point.y - mCenter.y;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return std::nullopt;
  const double excess = std::max(std::abs(dx) / mHalfWidth, std::abs(dy) / mHalfHeight);
  return Point{mCenter.x + dx / excess, mCenter.y + dy / excess};
}

std::optional<Rect> Reach::PullIn(const Rect& rect) const {
  const auto limit = [](double edge, double center, double half) {
    return std::min(std::max(edge, center - half), center + half);
  };
  const Rect pulled = Rect::FromEdges(
      limit(rect.left, mCenter.x, mHalfWidth), limit(rect.top, mCenter.y, mHalfHeight),
      limit(rect.right, mCenter.x, mHalfWidth), limit(rect.bottom, mCenter.y, mHalfHeight));
  if (!std::isfinite(pulled.Width() + pulled.Height())) return std::nullopt;
  return pulled;
}

}  // namespace vell
