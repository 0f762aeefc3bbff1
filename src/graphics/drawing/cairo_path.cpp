#include "graphics/drawing/cairo_path.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numeric>
#include <vector>

#include "graphics/drawing/reach.h"

namespace vell {
namespace {

// How far the control points of a quarter circle lie from its ends, for a radius of 1.
constexpr double kQuarterCircleControl = 0.55228475;

// A frame that its pen has turned inside out stretches the pen instead of squeezing it.
constexpr double kMaxOvalStretch = 16;

// How often a curve beyond reach may be halved; what is left then goes as lines, which is how
// such a curve looks where it can be seen.
constexpr int kMostCurvePieces = 256;

// Around a second of stroking, in the units of DashWork.
constexpr double kMaxDashWork = 2e7;

// A corner of no positive size is square: one of a negative size would curve outwards, beyond the
// rectangle.
double CornerRadius(double ovalExtent, double extent) {
  const double radius = ovalExtent / 2;
  if (!(radius > 0)) return 0;
  return radius > extent - radius ? extent / 2 : radius;
}

// The same arc, starting in the first turn and without the turns that only retrace the circle.
ArcSegment Unwound(ArcSegment arc) {
  if (std::max(std::abs(arc.startAngle), std::abs(arc.endAngle)) <= 2 * kFullTurn) return arc;
  const double sweep = arc.endAngle - arc.startAngle;
  const double wholeTurn = std::abs(sweep) >= kFullTurn ? std::copysign(kFullTurn, sweep) : 0;
  arc.startAngle = std::fmod(arc.startAngle, kFullTurn);
  arc.endAngle = arc.startAngle + wholeTurn + std::fmod(sweep, kFullTurn);
  return arc;
}

// Adds segments of every kind, moved by an offset.
class SegmentAppender {
 public:
  SegmentAppender(cairo_t* cr, Point offset) : mContext(cr), mReach(cr), mOffset(offset) {}

  void operator()(const MoveSegment& move) const {
    const Point end = Moved(move.end);
    const auto near = mReach.PullIn(end);
    if (!near) return;
    cairo_move_to(mContext, near->x, near->y);
    mTrueEnd = mTrueStart = end;
  }

  void operator()(const LineSegment& line) const {
    const Point end = Moved(line.end);
    if (!mReach.PullIn(end)) return;
    const std::optional<Point> start = TrueEnd();
    if (!start) mTrueStart = end;
    LineBetween(start, end);
    mTrueEnd = end;
  }

  void operator()(const CubicSegment& curve) const {
    const CurvePoints points{TrueEnd().value_or(Point{}), Moved(curve.firstControl),
                             Moved(curve.secondControl), Moved(curve.end)};
    const auto first = mReach.PullIn(points[1]);
    const auto second = mReach.PullIn(points[2]);
    const auto end = mReach.PullIn(points[3]);
    if (!first || !second || !end) return;
    if (TrueEnd() && !AllWithin(points)) {
      int pieces = kMostCurvePieces;
      CurveBetween(points, pieces);
      mTrueEnd = points[3];
      return;
    }
    if (!TrueEnd()) mTrueStart.reset();
    cairo_curve_to(mContext, first->x, first->y, second->x, second->y, end->x, end->y);
    mTrueEnd.reset();
  }

  void operator()(const QuadraticSegment& curve) const {
    const Point start = TrueEnd().value_or(Point{});
    const auto towardsControl = [&](Point end) {
      return Point{2.0 / 3 * curve.control.x + 1.0 / 3 * end.x,
                   2.0 / 3 * curve.control.y + 1.0 / 3 * end.y};
    };
    (*this)(CubicSegment{towardsControl({start.x - mOffset.x, start.y - mOffset.y}),
                         towardsControl(curve.end), curve.end});
  }

  void operator()(const ArcSegment& given) const {
    const Point center = Moved(given.center);
    const ArcSegment arc = Unwound(given);
    if (!std::isfinite(arc.endAngle - arc.startAngle)) return;
    if (!mReach.Holds(center, arc.radius)) {
      const bool placed = mReach.PullIn(center) && arc.radius > 0 && mReach.Resolves(arc.radius);
      if (placed) ArcBeyondReach(center, arc);
      return;
    }
    const auto append = arc.negative ? cairo_arc_negative : cairo_arc;
    if (!TrueEnd()) mTrueStart.reset();
    append(mContext, center.x, center.y, arc.radius, arc.startAngle, arc.endAngle);
    mTrueEnd.reset();
  }

  void operator()(const RectSegment& rect) const {
    AppendRect(mContext, MovedRect(rect.corner, rect.width, rect.height));
    (*this)(MoveSegment{{rect.corner.x, rect.corner.y + rect.height}});
  }

  void operator()(const RoundRectSegment& rect) const {
    AppendRoundRect(mContext, MovedRect(rect.corner, rect.width, rect.height), rect.ovalWidth,
                    rect.ovalHeight);
    mTrueStart.reset();
    mTrueEnd.reset();
  }

  void Close() const {
    const std::optional<Point> end = TrueEnd();
    if (end && mTrueStart && !(mReach.Holds(*end) && mReach.Holds(*mTrueStart))) {
      LineBetween(end, *mTrueStart);
    }
    cairo_close_path(mContext);
    mTrueEnd = mTrueStart;
  }

 private:
  Point Moved(Point point) const { return {mOffset.x + point.x, mOffset.y + point.y}; }

  Rect MovedRect(Point corner, double width, double height) const {
    return Rect::FromSize(Moved(corner).x, Moved(corner).y, width, height);
  }

  // Where the path is, before being moved into reach; what cairo has when nothing else is known.
  std::optional<Point> TrueEnd() const {
    if (mTrueEnd) return mTrueEnd;
    if (!cairo_has_current_point(mContext)) return std::nullopt;
    Point point;
    cairo_get_current_point(mContext, &point.x.value, &point.y.value);
    return point;
  }

  using CurvePoints = std::array<Point, 4>;

  // An arc of a circle too large for the reach goes as cairo's arcs where its pieces lie within
  // reach, and as lines where they lie well outside, so that what can be seen of it stays.
  void ArcBeyondReach(Point center, const ArcSegment& arc) const {
    double sweep = arc.endAngle - arc.startAngle;
    // As cairo reads the end angle: the arc always runs the way that its direction says.
    if (arc.negative ? sweep > 0 : sweep < 0) {
      sweep = std::fmod(sweep, kFullTurn);
      if (arc.negative ? sweep > 0 : sweep < 0) sweep += arc.negative ? -kFullTurn : kFullTurn;
    }
    const Point start = OnCircle(center, arc.radius, arc.startAngle);
    if (const std::optional<Point> end = TrueEnd()) {
      LineBetween(end, start);
    } else if (const auto near = mReach.PullIn(start)) {
      cairo_move_to(mContext, near->x, near->y);
      mTrueStart = start;
    }
    mTrueEnd = start;
    const int quarters = static_cast<int>(std::ceil(std::abs(sweep) / (kFullTurn / 4)));
    int pieces = kMostCurvePieces;
    for (int i = 0; i < quarters; ++i) {
      ArcPiece(center, arc.radius, arc.startAngle + sweep * i / quarters,
               arc.startAngle + sweep * (i + 1) / quarters, pieces);
    }
  }

  static Point OnCircle(Point center, double radius, double angle) {
    return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
  }

  // No more than a quarter turn, which lies inside the box of the curve that stands for it.
  void ArcPiece(Point center, double radius, double from, double to, int& pieces) const {
    const Point start = OnCircle(center, radius, from);
    const Point end = OnCircle(center, radius, to);
    const double handle = 4.0 / 3 * std::tan((to - from) / 4) * radius;
    const CurvePoints hull{
        start,
        {start.x - handle * std::sin(from), start.y + handle * std::cos(from)},
        {end.x + handle * std::sin(to), end.y - handle * std::cos(to)},
        end,
    };
    if (AllWithin(hull)) {
      LineBetween(mTrueEnd, start);
      (from < to ? cairo_arc : cairo_arc_negative)(mContext, center.x, center.y, radius, from, to);
    } else if (pieces <= 0 || !mReach.Meets(hull)) {
      LineBetween(mTrueEnd, end);
    } else {
      --pieces;
      const double middle = from / 2 + to / 2;
      ArcPiece(center, radius, from, middle, pieces);
      ArcPiece(center, radius, middle, to, pieces);
    }
    mTrueEnd = end;
  }

  bool AllWithin(const CurvePoints& points) const {
    return std::all_of(points.begin(), points.end(), [this](Point at) { return mReach.Holds(at); });
  }

  // A curve that reaches beyond reach is cut in halves until each lies within it or well outside,
  // where it can go as a line.
  void CurveBetween(const CurvePoints& points, int& pieces) const {
    if (AllWithin(points)) {
      cairo_curve_to(mContext, points[1].x, points[1].y, points[2].x, points[2].y, points[3].x,
                     points[3].y);
      return;
    }
    if (pieces <= 0 || !mReach.Meets(points)) return LineBetween(points[0], points[3]);
    --pieces;
    const auto half = [](Point a, Point b) { return Point{a.x / 2 + b.x / 2, a.y / 2 + b.y / 2}; };
    const Point a = half(points[0], points[1]);
    const Point b = half(points[1], points[2]);
    const Point c = half(points[2], points[3]);
    const Point ab = half(a, b);
    const Point bc = half(b, c);
    const Point middle = half(ab, bc);
    CurveBetween({points[0], a, ab, middle}, pieces);
    CurveBetween({middle, bc, c, points[3]}, pieces);
  }

  // A line with an end beyond reach would change its course if that end alone were moved in. It
  // goes through the points where it crosses the edge of the reach, and out there along that
  // edge, so that what can be seen of it and of what it encloses stays as it is.
  void LineBetween(std::optional<Point> start, Point end) const {
    const auto lineTo = [&](Point point) { cairo_line_to(mContext, point.x, point.y); };
    const auto alongEdge = [&](Point from, Point to) {
      for (const Point corner : mReach.CornersPassed(from, to)) lineTo(corner);
    };
    if (start && !(mReach.Holds(*start) && mReach.Holds(end))) {
      if (const auto span = mReach.Span(*start, end)) {
        if (span->first > 0) {
          const Point entry = Reach::Along(*start, end, span->first);
          alongEdge(*start, entry);
          lineTo(entry);
        }
        if (span->second < 1) {
          const Point exit = Reach::Along(*start, end, span->second);
          lineTo(exit);
          alongEdge(exit, end);
        }
      } else {
        alongEdge(*start, end);
      }
    }
    lineTo(*mReach.PullIn(end));
  }

  cairo_t* mContext;
  Reach mReach;
  Point mOffset;
  mutable std::optional<Point> mTrueEnd;
  mutable std::optional<Point> mTrueStart;  // where closing the sub-path leads
};

// An estimate of the effort of dashing the path: it grows with the number of dashes, with the size
// of each, and with how many overlap.
double DashWork(cairo_t* cr) {
  std::vector<double> dashes(cairo_get_dash_count(cr));
  if (dashes.empty()) return 0;
  cairo_get_dash(cr, dashes.data(), nullptr);
  const double period = std::accumulate(dashes.begin(), dashes.end(), 0.0);
  Rect extents;
  cairo_path_extents(cr, &extents.left.value, &extents.top.value, &extents.right.value,
                     &extents.bottom.value);
  const double pen = cairo_get_line_width(cr);
  double penAcross = pen;
  double penDown = pen;
  cairo_user_to_device_distance(cr, &penAcross, &penDown);
  const double count = 2 * (extents.Width() + extents.Height()) / period;
  return count * (1 + std::hypot(penAcross, penDown)) * (1 + pen / period);
}

}  // namespace

void AppendCairoPath(cairo_t* cr, const Path& path, Point offset, PathEnd end) {
  cairo_new_path(cr);
  const SegmentAppender appender(cr, offset);
  for (const PathSegment& segment : path) std::visit(appender, segment);
  if (end == PathEnd::kClosed) appender.Close();
}

void AppendLine(cairo_t* cr, Point from, Point to) {
  const SegmentAppender append(cr, {});
  append(MoveSegment{from});
  append(LineSegment{to});
}

void AppendRect(cairo_t* cr, const Rect& rect) {
  if (const std::optional<Rect> near = Reach(cr).PullIn(rect)) {
    cairo_rectangle(cr, near->left, near->top, near->Width(), near->Height());
  }
}

void AppendRoundRect(cairo_t* cr, const Rect& rect, double ovalWidth, double ovalHeight) {
  const Reach reach(cr);
  const std::optional<Rect> near = reach.PullIn(rect);
  if (!near) return;
  const double width = near->Width();
  const double height = near->Height();
  const double rx = CornerRadius(ovalWidth, width);
  const double ry = CornerRadius(ovalHeight, height);
  if (!reach.Holds({near->left + rx, near->top + ry})) return;
  const double kx = kQuarterCircleControl * rx;
  const double ky = kQuarterCircleControl * ry;
  // The top-right and bottom-left corners are a little flatter than the other two; existing
  // drawings keep their look.
  cairo_move_to(cr, near->left + rx, near->top);
  cairo_rel_line_to(cr, width - 2 * rx, 0);
  cairo_rel_curve_to(cr, kx, 0, rx, ky, rx, ry);
  cairo_rel_line_to(cr, 0, height - 2 * ry);
  cairo_rel_curve_to(cr, 0, ky, kx - rx, ry, -rx, ry);
  cairo_rel_line_to(cr, -width + 2 * rx, 0);
  cairo_rel_curve_to(cr, -kx, 0, -rx, -ky, -rx, -ry);
  cairo_rel_line_to(cr, 0, -height + 2 * ry);
  cairo_rel_curve_to(cr, 0, -ky, rx - kx, -ry, rx, -ry);
}

void AppendOval(cairo_t* cr, const Rect& rect) {
  const double width = rect.Width();
  const double height = rect.Height();
  const TransformMatrix squeeze{.xx = width > height ? 1 : width / height,
                                .yy = height > width ? 1 : height / width,
                                .x0 = rect.left + width / 2,
                                .y0 = rect.top + height / 2};
  if (!squeeze.IsInvertible() || std::abs(squeeze.xx * squeeze.yy) > kMaxOvalStretch) return;
  ApplyTransform(cr, squeeze);
  const SegmentAppender append(cr, {});
  append(ArcSegment{.radius = std::max(width, height) / 2, .endAngle = kFullTurn});
}

void PaintPath(cairo_t* cr, PaintMode mode) {
  if (mode == PaintMode::kFill) return cairo_fill(cr);
  // Dashes so many or so crowded cannot be told from a solid line.
  if (DashWork(cr) > kMaxDashWork) cairo_set_dash(cr, nullptr, 0, 0);
  cairo_stroke(cr);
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

}  // namespace vell
