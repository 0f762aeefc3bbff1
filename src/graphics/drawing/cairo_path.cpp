#include "graphics/drawing/cairo_path.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace vell {
namespace {

// How far the control points of a quarter circle lie from its ends, for a radius of 1.
constexpr double kQuarterCircleControl = 0.55228475;

constexpr double kFullTurn = 2 * std::numbers::pi;

// cairo's coordinates wrap around at 2^23 pixels; this leaves room for scaling.
constexpr double kFarCoordinate = 1 << 16;

double CornerRadius(double ovalExtent, double extent) {
  const double radius = ovalExtent / 2;
  return radius > extent - radius ? extent / 2 : radius;
}

// The end angle of the same arc without the turns that only retrace the circle.
double ShortestEndAngle(const ArcSegment& arc) {
  const double sweep = arc.endAngle - arc.startAngle;
  if (std::abs(sweep) <= 2 * kFullTurn) return arc.endAngle;
  return arc.startAngle + std::copysign(kFullTurn, sweep) + std::fmod(sweep, kFullTurn);
}

// Adds segments of every kind, moved by an offset.
class SegmentAppender {
 public:
  SegmentAppender(cairo_t* cr, Point offset) : mContext(cr), mOffset(offset) {}

  void operator()(const MoveSegment& move) const {
    cairo_move_to(mContext, X(move.end), Y(move.end));
  }

  void operator()(const LineSegment& line) const {
    cairo_line_to(mContext, X(line.end), Y(line.end));
  }

  void operator()(const CubicSegment& curve) const {
    cairo_curve_to(mContext, X(curve.firstControl), Y(curve.firstControl), X(curve.secondControl),
                   Y(curve.secondControl), X(curve.end), Y(curve.end));
  }

  void operator()(const QuadraticSegment& curve) const {
    double x = 0;
    double y = 0;
    cairo_get_current_point(mContext, &x, &y);
    const auto towardsControl = [&](Point end) {
      return Point{2.0 / 3 * curve.control.x + 1.0 / 3 * end.x,
                   2.0 / 3 * curve.control.y + 1.0 / 3 * end.y};
    };
    (*this)(CubicSegment{towardsControl({x - mOffset.x, y - mOffset.y}), towardsControl(curve.end),
                         curve.end});
  }

  void operator()(const ArcSegment& arc) const {
    // cairo aborts or never returns on these.
    if (!std::isfinite(arc.endAngle - arc.startAngle) || !std::isfinite(arc.radius)) return;
    const auto append = arc.negative ? cairo_arc_negative : cairo_arc;
    append(mContext, X(arc.center), Y(arc.center), arc.radius, arc.startAngle,
           ShortestEndAngle(arc));
  }

  void operator()(const RectSegment& rect) const {
    cairo_rectangle(mContext, X(rect.corner), Y(rect.corner), rect.width, rect.height);
    cairo_move_to(mContext, X(rect.corner), Y(rect.corner) + rect.height);
  }

  void operator()(RoundRectSegment rect) const {
    rect.corner = {X(rect.corner), Y(rect.corner)};
    AppendRoundRect(mContext, rect);
  }

 private:
  double X(Point point) const { return mOffset.x + point.x; }
  double Y(Point point) const { return mOffset.y + point.y; }

  cairo_t* mContext;
  Point mOffset;
};

}  // namespace

void AppendCairoPath(cairo_t* cr, const Path& path, Point offset, PathEnd end) {
  cairo_new_path(cr);
  const SegmentAppender appender(cr, offset);
  for (const PathSegment& segment : path) std::visit(appender, segment);
  if (end == PathEnd::kClosed) cairo_close_path(cr);
}

void AppendRoundRect(cairo_t* cr, const RoundRectSegment& rect) {
  const double rx = CornerRadius(rect.ovalWidth, rect.width);
  const double ry = CornerRadius(rect.ovalHeight, rect.height);
  const double kx = kQuarterCircleControl * rx;
  const double ky = kQuarterCircleControl * ry;
  // The top-right and bottom-left corners are a little flatter than the other two. Applications'
  // artwork is matched to that.
  cairo_move_to(cr, rect.corner.x + rx, rect.corner.y);
  cairo_rel_line_to(cr, rect.width - 2 * rx, 0);
  cairo_rel_curve_to(cr, kx, 0, rx, ky, rx, ry);
  cairo_rel_line_to(cr, 0, rect.height - 2 * ry);
  cairo_rel_curve_to(cr, 0, ky, kx - rx, ry, -rx, ry);
  cairo_rel_line_to(cr, -rect.width + 2 * rx, 0);
  cairo_rel_curve_to(cr, -kx, 0, -rx, -ky, -rx, -ry);
  cairo_rel_line_to(cr, 0, -rect.height + 2 * ry);
  cairo_rel_curve_to(cr, 0, -ky, rx - kx, -ry, rx, -ry);
}

bool AppendOval(cairo_t* cr, const Rect& rect) {
  const double width = rect.Width();
  const double height = rect.Height();
  const double squeezeX = width > height ? 1 : width / height;
  const double squeezeY = height > width ? 1 : height / width;
  if (!std::isnormal(squeezeX * squeezeY)) return false;
  cairo_translate(cr, rect.left + width / 2, rect.top + height / 2);
  cairo_scale(cr, squeezeX, squeezeY);
  cairo_arc(cr, 0, 0, std::max(width, height) / 2, 0, kFullTurn);
  return true;
}

void ApplyTransform(cairo_t* cr, const TransformMatrix& transform) {
  if (transform.IsIdentity()) return;
  const auto matrix = std::bit_cast<cairo_matrix_t>(transform);
  cairo_transform(cr, &matrix);
}

void SetDottedDash(cairo_t* cr) {
  constexpr double kDots[] = {0, 2};
  cairo_set_dash(cr, kDots, std::size(kDots), 0);
}

void AppendArea(cairo_t* cr, const Rect& rect) {
  Rect area = rect;
  if (std::max({-rect.left, -rect.top, rect.right.value, rect.bottom.value}) > kFarCoordinate) {
    Rect reach;
    cairo_clip_extents(cr, &reach.left.value, &reach.top.value, &reach.right.value,
                       &reach.bottom.value);
    IntersectRect(rect, reach, area);
  }
  cairo_rectangle(cr, area.left, area.top, area.Width(), area.Height());
}

}  // namespace vell
