/*
 * Turns shapes into lists of points for drawing. Box-based shapes are laid out about (0, 0) and
 * then turned, scaled and moved into place, whereas curves and figures already hold drawing
 * coordinates and skip that step. Segment counts are settled first, from the shape's own number or
 * its apparent size, and the points are then generated by an ellipse walk or a Bézier formula. The
 * helpers for the local frame and the corner size also serve the hit tests, so that both agree on
 * the geometry.
 */
#include "graphics/shapes/outline.h"

#include <algorithm>
#include <cmath>

#include "base/saturate.h"

namespace vell {
namespace {

constexpr int64_t kMaxSegments = 1024;
constexpr int64_t kMaxCurveSegments = 512;
constexpr int64_t kMinCurveSegments = 3;
constexpr int64_t kMinOvalSegments = 3;
constexpr int64_t kMinAutomaticOvalSegments = 8;
constexpr int64_t kMinFigureCurveSegments = 2;
// Also the least number of segments for a rounded box, one for each corner.
constexpr int64_t kCornerCount = 4;

// How many segments the automatic rules spend on each point of size.
constexpr double kEllipseSegmentsPerPoint = 0.2;
constexpr double kCurveSegmentsPerPoint = 0.1;

constexpr double kNegligibleRotation = 1e-5;
constexpr double kCornerClearance = 0.01;

// Tiny angles count as no turn at all. The test ignores the sign, so TransformPoints and ToLocal
// make the same choice for an angle and its opposite.
Turn TurnUnlessNegligible(double angle) {
  return Turn(std::abs(angle) > kNegligibleRotation ? angle : 0);
}

// From the shape's own frame to the drawing.
Outline TransformPoints(const Object2D& shape, Outline outline) {
  const Turn turn = TurnUnlessNegligible(shape.rotation);
  // ToLocal undoes these steps, so a change to one has to be matched in the other.
  for (ShapePoint& point : outline) point = turn(point) * shape.scale + shape.position;
  return outline;
}

// For an ellipse whose width and height add up to `extent`. A thick border shows corners sooner.
int64_t AutomaticSegments(const Object2D& shape, double extent, int64_t minimum) {
  // The factor starts at 1 for a width of 2, so the count doesn't jump there. An unscaled 100 by
  // 60 oval gets 160 * 0.2 = 32 segments with a thin border and 64 with a border of 4.
  const double borderFactor = shape.borderWidth >= 2 ? shape.borderWidth * 0.5 : 1;
  const double count = extent * shape.scale * borderFactor * kEllipseSegmentsPerPoint;
  // The count is saturated while still a double, since a huge shape could exceed what int64_t
  // holds. Callers apply the upper limit.
  return std::max(Saturate<int64_t>(count), minimum);
}

int64_t OvalSegments(const OvalShape& shape, int64_t wanted, int64_t leastWanted) {
  // A count below `leastWanted` means automatic. Ovals and arcs pass different thresholds, because
  // a narrow slice may rightly get a single segment.
  if (wanted >= leastWanted) return std::min(wanted, kMaxSegments);
  const double extent = std::abs(shape.width) + std::abs(shape.height);
  return std::min(AutomaticSegments(shape, extent, kMinAutomaticOvalSegments), kMaxSegments);
}

// Walks along an ellipse in equal angles.
struct EllipseWalk {
  // Stops on the last point, so that the next call starts in the same direction.
  void AppendPoints(Outline& outline, ShapePoint center, int64_t count) {
    for (int64_t index = 0; index < count; ++index) {
      // The angle advances between points only, so `count` points take count - 1 steps. Stepping
      // after the last point would leave a gap in angle between the corners of a rounded box.
      if (index > 0) angle += step;
      outline.push_back(center +
                        ShapePoint{std::cos(angle) * size.x / 2, std::sin(angle) * size.y / 2});
    }
  }

  ShapePoint size;
  double angle;
  double step;
};

ShapePoint QuadraticBezier(ShapePoint p0, ShapePoint p1, ShapePoint p2, double t) {
  const double u = 1 - t;
  // The weights add up to 1 for every t. Halfway they are 1/4, 1/2 and 1/4.
  return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

ShapePoint CubicBezier(ShapePoint p0, ShapePoint p1, ShapePoint p2, ShapePoint p3, double t) {
  const double u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * t * u * u) + p2 * (3 * t * t * u) + p3 * (t * t * t);
}

// Everything after the start point.
void AppendCurve(Outline& outline, const CurveShape& curve, int64_t segments) {
  // A straight line needs just its end, whatever the segment count.
  if (curve.order == CurveOrder::kLine) return outline.push_back(curve.end);
  const auto& [first, second] = curve.controls;
  // Starting at 1 leaves out t = 0, the start point, which the caller has added or shares with the
  // previous curve.
  for (int64_t index = 1; index <= segments; ++index) {
    const double t = static_cast<double>(index) * (1 / static_cast<double>(segments));
    outline.push_back(curve.order == CurveOrder::kQuadratic
                          ? QuadraticBezier(curve.position, first, curve.end, t)
                          : CubicBezier(curve.position, first, second, curve.end, t));
  }
}

int64_t CurveSegments(const CurveShape& curve) {
  if (curve.segments >= kMinCurveSegments) return std::min(curve.segments, kMaxCurveSegments);
  const double startHandle = DistanceSquared(curve.position, curve.controls[0]);
  // A quadratic curve has one control point, so its distance from the start counts twice.
  const double endHandle = curve.order == CurveOrder::kCubic
                               ? DistanceSquared(curve.end, curve.controls[1])
                               : startHandle;
  const double extent =
      std::sqrt(DistanceSquared(curve.position, curve.end) + startHandle + endHandle);
  // From (0, 0) to (200, 0) with a quadratic control at (150, 50), the squares are 40000 + 25000 +
  // 25000, the root is 300, and an unscaled curve gets 30 segments.
  return std::clamp(Saturate<int64_t>(extent * curve.scale * kCurveSegmentsPerPoint),
                    kMinCurveSegments, kMaxCurveSegments);
}

const CurveShape* AsCurve(const Handle<Object2D>& item) {
  return item && item->kind == ShapeKind::kCurve ? static_cast<CurveShape*>(item.Get()) : nullptr;
}

// The bent members of a figure share the limit.
int64_t SegmentsPerCurve(const Group2D& figure) {
  const int64_t bent =
      std::count_if(figure.items.begin(), figure.items.end(), [](const Handle<Object2D>& item) {
        return AsCurve(item) && AsCurve(item)->order != CurveOrder::kLine;
      });
  // Three bent curves may use 1024 / 3 = 341 segments each. The minimum wins over the share, so
  // 600 of them still get 2 each. Testing for 0 avoids a division by zero when all members are
  // straight.
  return std::max(bent == 0 ? 0 : kMaxSegments / bent, kMinFigureCurveSegments);
}

bool PointsNear(ShapePoint a, ShapePoint b) {
  // Applied to each axis separately. It lets ends that differ by a trace of rounding still count
  // as joined.
  constexpr double kTolerance = 1e-12;
  return std::abs(b.x - a.x) < kTolerance && std::abs(b.y - a.y) < kTolerance;
}

// Clockwise from the bottom-right, for a box of that size about (0, 0).
std::array<ShapePoint, kCornerCount> Corners(double width, double height) {
  const double x = width / 2;
  const double y = height / 2;
  return {{{x, y}, {-x, y}, {-x, -y}, {x, -y}}};
}

}  // namespace

ShapePoint ToLocal(const Object2D& shape, ShapePoint point) {
  // With no rotation, position (10, 20) and scale 2, the point (14, 20) becomes (2, 0).
  return TurnUnlessNegligible(-shape.rotation)(point - shape.position) * (1 / shape.scale);
}

bool HasRoundCorners(const RoundRectShape& shape) {
  // Both sizes must be positive, since an ellipse without one of them has no rounding and the hit
  // test divides by its height.
  return shape.cornerWidth > 0 && shape.cornerHeight > 0;
}

ShapePoint CornerSize(const RoundRectShape& shape) {
  // The clearance keeps the corner centres apart. A corner width of 60 in a box 40 wide becomes
  // 39.99, which leaves the centres 0.01 from each other.
  return {std::min(shape.cornerWidth, shape.width - kCornerClearance),
          std::min(shape.cornerHeight, shape.height - kCornerClearance)};
}

Outline GetRectPoints(const RectShape& shape) {
  const auto corners = Corners(shape.width, shape.height);
  return TransformPoints(shape, {corners.begin(), corners.end()});
}

Outline GetRoundRectPoints(const RoundRectShape& shape) {
  if (!HasRoundCorners(shape)) return GetRectPoints(shape);
  const ShapePoint corner = CornerSize(shape);
  const int64_t segments = shape.segments >= kCornerCount
                               ? shape.segments
                               : AutomaticSegments(shape, corner.x + corner.y, kCornerCount);
  // Rounds up so that the corners get equal shares: 10 segments become 3 for each corner, 12 in
  // all.
  const int64_t perCorner = (std::min(segments, kMaxSegments) + kCornerCount - 1) / kCornerCount;

  Outline outline;
  EllipseWalk walk{corner, 0, kFullTurn / static_cast<double>(kCornerCount * perCorner)};
  // One walk serves all corners. It starts at angle 0 and covers a quarter turn at each, in step
  // with the order of Corners, and the extra point at each corner lets straight edges join them.
  for (const ShapePoint center : Corners(shape.width - corner.x, shape.height - corner.y)) {
    walk.AppendPoints(outline, center, perCorner + 1);
  }
  return TransformPoints(shape, std::move(outline));
}

Outline GetOvalPoints(const OvalShape& shape) {
  const int64_t segments = OvalSegments(shape, shape.segments, kMinOvalSegments);
  Outline outline;
  EllipseWalk walk{{shape.width, shape.height}, 0, kFullTurn / static_cast<double>(segments)};
  walk.AppendPoints(outline, {}, segments);
  return TransformPoints(shape, std::move(outline));
}

Outline GetArcPoints(const ArcShape& shape) {
  // Whole turns are dropped and the sign is kept, so the walk runs in the arc's direction.
  const double span = std::fmod(shape.arcAngle, kFullTurn);
  // `segments` is meant for a full turn: 12 of them give a quarter arc 3.
  const auto share = Saturate<int64_t>(static_cast<double>(shape.segments) * span / kFullTurn);
  const int64_t segments = OvalSegments(shape, share, 1);
  Outline outline;
  EllipseWalk walk{
      {shape.width, shape.height}, shape.startAngle, span / static_cast<double>(segments)};
  // An open arc needs both of its ends, hence one point more than it has segments.
  walk.AppendPoints(outline, {}, segments + 1);
  outline.push_back({});
  return TransformPoints(shape, std::move(outline));
}

Outline GetCurvePoints(const CurveShape& curve) {
  // No transform follows: SetRotation and SetScale have already changed the points, and applying
  // them here would do it twice.
  Outline outline{curve.position};
  AppendCurve(outline, curve, CurveSegments(curve));
  outline.push_back((curve.position + curve.end) * 0.5);
  return outline;
}

Outline GetFigurePoints(const Group2D& figure) {
  const int64_t allowance = SegmentsPerCurve(figure);
  Outline outline;
  ShapePoint last;
  for (const Handle<Object2D>& item : figure.items) {
    const CurveShape* curve = AsCurve(item);
    if (!curve) continue;
    // `last` has no meaning until a curve has been added, so the empty test must come first. A
    // start that meets the previous end is left out, as that point is already there.
    if (outline.empty() || !PointsNear(curve->position, last)) outline.push_back(curve->position);
    const bool hasOwnCount = curve->segments >= kMinFigureCurveSegments;
    // A member's own number is honoured only up to its share. Here 2 counts as a number, while a
    // curve drawn by itself needs at least 3.
    AppendCurve(outline, *curve, hasOwnCount ? std::min(curve->segments, allowance) : allowance);
    last = curve->end;
  }
  // A closed figure doesn't repeat its first point. The lines (0, 0) to (10, 0) to (10, 10) to (0,
  // 0) give four points, and the last is dropped.
  if (outline.size() > 1 && PointsNear(last, outline.front())) outline.pop_back();
  return outline;
}

}  // namespace vell
