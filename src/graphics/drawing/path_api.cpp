/*
 * Builds a GraphicsPath segment by segment and answers questions about it. The adding functions
 * record what they are given through Append and do no geometry. Bounds and containment are worked
 * out only when asked, by a Graphics that the caller supplies. An object without path data is left
 * alone or treated as empty.
 */
#include "core/exception/raise.h"
#include "graphics/drawing/graphics_object.h"
#include "graphics/drawing/path_object.h"
#include "vell/graphics_path.h"

namespace vell {

ClassDecl<BezierPathData> GraphicsPathClass("GraphicsPath");

// Null can mean two things: a nil path, for which an exception has been raised, or an object
// without path data, for which this function raises none itself. The pointer leads into the
// object's own data, so it must not outlive the object.
const Path* PathOrRaise(RuntimeObject* path) {
  if (!path) {
    RaiseFrameworkException(NilObjectExceptionClass);
    return nullptr;
  }
  const BezierPathData* data = GraphicsPathClass.GetData(path);
  return data ? &data->segments : nullptr;
}

namespace {

// Segments keep the order of the calls, and each later one may start where the one before ended,
// so the order is part of the shape.
void Append(RuntimeObject* path, const PathSegment& segment) {
  if (BezierPathData* data = GraphicsPathClass.GetData(path)) data->segments.push_back(segment);
}

}  // namespace
}  // namespace vell

using namespace vell;

void BezierPathMoveToPoint(RuntimeObject* self, double x, double y) {
  Append(self, MoveSegment{{x, y}});
}

void BezierPathAddLineToPoint(RuntimeObject* self, double x, double y) {
  Append(self, LineSegment{{x, y}});
}

void BezierPathAddQuadraticCurveToPoint(RuntimeObject* self, double controlX, double controlY,
                                        double x, double y) {
  Append(self, QuadraticSegment{{controlX, controlY}, {x, y}});
}

// Both control points come before the end point, in the arguments as in the segment.
void BezierPathAddCurveToPoint(RuntimeObject* self, double control1X, double control1Y,
                               double control2X, double control2Y, double x, double y) {
  Append(self, CubicSegment{{control1X, control1Y}, {control2X, control2Y}, {x, y}});
}

void BezierPathAddArc(RuntimeObject* self, double centerX, double centerY, double radius,
                      double startAngle, double endAngle, bool negative) {
  // The angles and the direction flag are stored as given, without being normalised.
  Append(self, ArcSegment{{centerX, centerY}, radius, startAngle, endAngle, negative});
}

void BezierPathAddRect(RuntimeObject* self, double x, double y, double width, double height) {
  // Kept as one segment, not broken into four lines.
  Append(self, RectSegment{{x, y}, width, height});
}

void BezierPathAddRoundRect(RuntimeObject* self, double x, double y, double width, double height,
                            double arcWidth, double arcHeight) {
  Append(self, RoundRectSegment{{x, y}, width, height, arcWidth, arcHeight});
}

// Either output may be null when the caller wants only one coordinate. Without path data the point
// is (0, 0).
void BezierPathCurrentPoint(RuntimeObject* self, double* x, double* y) {
  const BezierPathData* data = GraphicsPathClass.GetData(self);
  const Point point = data ? CurrentPoint(data->segments) : Point{};
  if (x) *x = point.x;
  if (y) *y = point.y;
}

bool BezierPathIsEmpty(RuntimeObject* self) {
  const BezierPathData* data = GraphicsPathClass.GetData(self);
  // Any recorded segment makes a path non-empty, even a lone move that draws nothing.
  return !data || data->segments.empty();
}

bool BezierPathIsRectangle(RuntimeObject* self) {
  const BezierPathData* data = GraphicsPathClass.GetData(self);
  return data && IsRectangle(data->segments);
}

// Needs a Graphics because the bounds are computed by it. It is checked before the path, so a nil
// path raises only when the Graphics is usable. The outputs are written only when true is
// returned, and then all four must point somewhere.
bool GraphicsPath_Bounds(RuntimeObject* self, RuntimeObject* graphics, double* x, double* y,
                         double* width, double* height) {
  Graphics* context = UsableGraphics(graphics);
  const Path* path = context ? PathOrRaise(self) : nullptr;
  if (!path) return false;
  const Rect bounds = context->PathBounds(*path);
  *x = bounds.left;
  *y = bounds.top;
  *width = bounds.Width();
  *height = bounds.Height();
  return true;
}

bool GraphicsPath_ContainsXY(RuntimeObject* self, RuntimeObject* graphics, double x, double y) {
  Graphics* context = UsableGraphics(graphics);
  const Path* path = context ? PathOrRaise(self) : nullptr;
  // False stands both for a point outside and for a Graphics or path that could not be used.
  return path && context->PathContains(*path, {x, y});
}
