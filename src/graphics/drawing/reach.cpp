/*
 * Keeps coordinates within a box around a centre, so that huge numbers can be cut down before they
 * are drawn. The constructor takes the box from the cairo context's matrix at that moment; later
 * changes to the matrix are not followed, so a new Reach is needed after one. Points and
 * rectangles are pulled to the box, while Span finds the part of a line inside it as fractions
 * that Along turns into points. CornersPassed supplies what pulling in the two ends of a line
 * would lose: the corners it goes round.
 */
#include "graphics/drawing/reach.h"

#include <algorithm>
#include <cmath>

namespace vell {
namespace {

constexpr double kReachInPixels = 1 << 20;

// A double keeps a distance of this many pixels to about a thousandth of one.
constexpr double kResolvedPixels = double{1 << 20} * (1 << 20);

}  // namespace

Reach::Reach(cairo_t* cr) {
  cairo_device_to_user(cr, &mCenter.x.value, &mCenter.y.value);
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  // One unit along x moves a device point by xx across and yx down, so their sum bounds the
  // movement in either direction. At a plain scale of 2, the half width is 524288 units, or
  // 1048576 pixels.
  mHalfWidth = kReachInPixels / (std::abs(matrix.xx) + std::abs(matrix.yx));
  mHalfHeight = kReachInPixels / (std::abs(matrix.xy) + std::abs(matrix.yy));
}

bool Reach::Holds(Point center, double radius) const {
  // The radius is added to the distance, so the whole circle has to fit, not just its centre.
  return std::abs(center.x - mCenter.x) + std::abs(radius) <= mHalfWidth &&
         std::abs(center.y - mCenter.y) + std::abs(radius) <= mHalfHeight;
}

bool Reach::Resolves(double distance) const {
  // The quotient is the size of a pixel in user units, on the axis where it is smaller, which
  // gives the stricter limit.
  return distance <= std::min(mHalfWidth, mHalfHeight) / kReachInPixels * kResolvedPixels;
}

std::optional<Point> Reach::PullIn(Point point) const {
  if (Holds(point)) return point;
  const double dx = point.x - mCenter.x;
  const double dy = point.y - mCenter.y;
  // Infinite and NaN coordinates have no usable direction from the centre, so there is nothing to
  // pull in.
  if (!std::isfinite(dx) || !std::isfinite(dy)) return std::nullopt;
  // Dividing both offsets by the larger excess keeps the direction and puts the point on the edge.
  // With half sizes of 100 and the centre at 0, (400, 200) has an excess of 4 and becomes (100,
  // 50).
  const double excess = std::max(std::abs(dx) / mHalfWidth, std::abs(dy) / mHalfHeight);
  return Point{mCenter.x + dx / excess, mCenter.y + dy / excess};
}

// Clips the line to the box one axis at a time, each narrowing the same pair of fractions; null
// means that the line misses the box. Going from 0 to 400 with the box from -100 to 100 gives 0 to
// 0.25.
std::optional<std::pair<double, double>> Reach::Span(Point from, Point to) const {
  double enter = 0;
  double leave = 1;
  // Halves, because the whole difference of two finite numbers may not be finite.
  const auto narrow = [&](double start, double end, double center, double half) {
    const double halfStep = end / 2 - start / 2;
    const double low = center - half - start;
    const double high = center + half - start;
    // A line that does not move on this axis is either within the box's limits all along or never,
    // and dividing by its step would be dividing by zero.
    if (halfStep == 0) return low <= 0 && 0 <= high;
    const double first = low / halfStep / 2;
    const double second = high / halfStep / 2;
    enter = std::max(enter, std::min(first, second));
    leave = std::min(leave, std::max(first, second));
    return enter <= leave;
  };
  if (!narrow(from.x, to.x, mCenter.x, mHalfWidth) ||
      !narrow(from.y, to.y, mCenter.y, mHalfHeight)) {
    return std::nullopt;
  }
  return std::pair(enter, leave);
}

// Compares the bounding box of the points with the reach, so true does not prove that the shape
// itself enters it. There must be at least one point, as the extremes are dereferenced.
bool Reach::Meets(std::span<const Point> points) const {
  const auto [left, right] =
      std::minmax_element(points.begin(), points.end(), [](Point a, Point b) { return a.x < b.x; });
  const auto [top, bottom] =
      std::minmax_element(points.begin(), points.end(), [](Point a, Point b) { return a.y < b.y; });
  return left->x <= mCenter.x + mHalfWidth && right->x >= mCenter.x - mHalfWidth &&
         top->y <= mCenter.y + mHalfHeight && bottom->y >= mCenter.y - mHalfHeight;
}

// The ends are halved before subtracting, as in Span: from -1e308 to 1e308 the full difference is
// not finite, yet a fraction of 0.25 gives -5e307.
Point Reach::Along(Point from, Point to, double fraction) {
  return {from.x + 2 * fraction * (to.x / 2 - from.x / 2),
          from.y + 2 * fraction * (to.y / 2 - from.y / 2)};
}

// With half sizes of 100 and the centre at 0, going from (300, 0) to (0, 300) starts at (100, 0),
// ends at (0, 100) and passes the corner (100, 100). Ends that cannot be pulled in give no
// corners.
std::vector<Point> Reach::CornersPassed(Point from, Point to) const {
  const std::optional<Point> nearFrom = PullIn(from);
  const std::optional<Point> nearTo = PullIn(to);
  if (!nearFrom || !nearTo) return {};
  // Directions from the centre, in which the way turns one way only: it does not pass the centre.
  const auto cross = [](Point a, Point b) { return a.x * b.y - a.y * b.x; };
  const Point start{nearFrom->x - mCenter.x, nearFrom->y - mCenter.y};
  const Point end{nearTo->x - mCenter.x, nearTo->y - mCenter.y};
  // Either end well inside comes of numbers too far apart to say where the way crosses the edge:
  // going round would then be a guess.
  const auto share = [&](Point offset) {
    return std::max(std::abs(offset.x) / mHalfWidth, std::abs(offset.y) / mHalfHeight);
  };
  const double turn = cross(start, end);
  // A cross product of 0 means that both ends lie on one line through the centre, so neither way
  // round can be preferred.
  if (turn == 0 || share(start) < 0.5 || share(end) < 0.5) return {};
  const auto sameWay = [&](double value) { return turn > 0 ? value > 0 : value < 0; };
  std::vector<Point> corners;
  for (const Point corner : {Point{mHalfWidth, mHalfHeight}, Point{-mHalfWidth, mHalfHeight},
                             Point{-mHalfWidth, -mHalfHeight}, Point{mHalfWidth, -mHalfHeight}}) {
    // A corner is passed when it lies strictly between the two directions, turning the same way as
    // the whole.
    if (sameWay(cross(start, corner)) && sameWay(cross(corner, end))) corners.push_back(corner);
  }
  // The corners must follow the way from start to end. The fixed list above has one sense of
  // turning and one starting corner, so it may hold two passed corners in reverse.
  std::sort(corners.begin(), corners.end(), [&](Point a, Point b) { return sameWay(cross(a, b)); });
  for (Point& corner : corners) corner = {mCenter.x + corner.x, mCenter.y + corner.y};
  return corners;
}

// Each edge is limited by itself, so a rectangle wholly to one side shrinks to no width at the
// box's edge. Infinite edges are pulled in as well; a NaN survives the limits and is caught by the
// test of the size.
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
