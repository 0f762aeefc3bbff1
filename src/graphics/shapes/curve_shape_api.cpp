/*
 * Exposes a curve's end point, control points, order and segment count to the runtime. The point
 * accessors fetch the record themselves and, when there is none, answer 0 or change nothing.
 * Control points are reached by index through one shared check.
 */
#include "core/exception/raise.h"
#include "graphics/shapes/shape.h"
#include "vell/shapes.h"

using namespace vell;

namespace {

// The valid indexes are 0 and 1, since `controls` holds two points. Null means that the failure
// has been dealt with here, so callers just return.
ShapePoint* ControlOrRaise(RuntimeObject* self, int64_t index) {
  CurveShape* curve = RecordOrRaise<CurveShape>(self);
  if (!curve) return nullptr;
  if (index >= 0 && index < std::ssize(curve->controls)) return &curve->controls[index];
  RaiseFrameworkException(OutOfBoundsExceptionClass);
  return nullptr;
}

}  // namespace

void CurveShapeConstructor(RuntimeObject* self) {
  // With the default position (0, 0) and order kLine, a new curve is a diagonal line.
  constexpr ShapePoint kDefaultEnd{100, 100};
  CurveShape* curve = RecordOrRaise<CurveShape>(self);
  if (!curve) return;
  curve->kind = ShapeKind::kCurve;
  curve->end = kDefaultEnd;
  // Object2DConstructor writes fill 1 and border 0, so it has to run before this, or the curve
  // would lose its stroke.
  curve->fill = 0;
  curve->border = 1;
}

double CurveShapeX2Getter(RuntimeObject* self, uint32_t) {
  const CurveShape* curve = RecordOrRaise<CurveShape>(self);
  return curve ? curve->end.x : 0;
}

void CurveShapeX2Setter(RuntimeObject* self, double x) {
  // Moves this one point, whereas SetPosition carries the end and both controls along with the
  // start.
  if (CurveShape* curve = RecordOrRaise<CurveShape>(self)) curve->end.x = x;
}

double CurveShapeY2Getter(RuntimeObject* self, uint32_t) {
  const CurveShape* curve = RecordOrRaise<CurveShape>(self);
  return curve ? curve->end.y : 0;
}

void CurveShapeY2Setter(RuntimeObject* self, double y) {
  if (CurveShape* curve = RecordOrRaise<CurveShape>(self)) curve->end.y = y;
}

int64_t CurveShapeOrderGetter(RuntimeObject* self, uint32_t) {
  return static_cast<int64_t>(GetField<&CurveShape::order>(self));
}

void CurveOrderSetter(RuntimeObject* self, int64_t order) {
  CurveShape* curve = RecordOrRaise<CurveShape>(self);
  if (!curve) return;
  // Any int64_t converts to this enum, whose underlying type is the same, so the range can be
  // tested afterwards. An order of 3 raises and leaves the old one in place.
  const CurveOrder wanted{order};
  if (wanted < CurveOrder::kLine || wanted > CurveOrder::kCubic) {
    return RaiseFrameworkException(OutOfBoundsExceptionClass);
  }
  curve->order = wanted;
}

int64_t CurveShapeSegmentsGetter(RuntimeObject* self, uint32_t) {
  return GetField<&CurveShape::segments>(self);
}

void CurveShapeSegmentsSetter(RuntimeObject* self, int64_t count) {
  // Not limited here but when the outline is built: a curve drawn by itself treats 2 as automatic
  // and 2000 as 512.
  SetField<&CurveShape::segments>(self, count);
}

double CurveGetControlX(RuntimeObject* self, int64_t index) {
  const ShapePoint* control = ControlOrRaise(self, index);
  return control ? control->x : 0;
}

void CurveSetControlX(RuntimeObject* self, int64_t index, double x) {
  if (ShapePoint* control = ControlOrRaise(self, index)) control->x = x;
}

double CurveGetControlY(RuntimeObject* self, int64_t index) {
  const ShapePoint* control = ControlOrRaise(self, index);
  return control ? control->y : 0;
}

void CurveSetControlY(RuntimeObject* self, int64_t index, double y) {
  if (ShapePoint* control = ControlOrRaise(self, index)) control->y = y;
}
