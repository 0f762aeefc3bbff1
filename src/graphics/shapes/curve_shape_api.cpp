#include "core/exception/raise.h"
#include "graphics/shapes/shape.h"
#include "vell/shapes.h"

using namespace vell;

namespace {

ShapePoint* ControlOrRaise(RuntimeObject* self, int64_t index) {
  auto& controls = AsShape<CurveShape>(self).controls;
  if (index >= 0 && index < std::ssize(controls)) return &controls[index];
  RaiseFrameworkException(OutOfBoundsExceptionClass);
  return nullptr;
}

}  // namespace

void CurveShapeConstructor(RuntimeObject* self) {
  constexpr ShapePoint kDefaultEnd{100, 100};
  CurveShape& curve = AsShape<CurveShape>(self);
  curve.kind = ShapeKind::kCurve;
  curve.end = kDefaultEnd;
  curve.fill = 0;
  curve.border = 1;
}

double CurveShapeX2Getter(RuntimeObject* self, uint32_t) { return AsShape<CurveShape>(self).end.x; }

void CurveShapeX2Setter(RuntimeObject* self, double x) { AsShape<CurveShape>(self).end.x = x; }

double CurveShapeY2Getter(RuntimeObject* self, uint32_t) { return AsShape<CurveShape>(self).end.y; }

void CurveShapeY2Setter(RuntimeObject* self, double y) { AsShape<CurveShape>(self).end.y = y; }

int64_t CurveShapeOrderGetter(RuntimeObject* self, uint32_t) {
  return static_cast<int64_t>(AsShape<CurveShape>(self).order);
}

void CurveOrderSetter(RuntimeObject* self, int64_t order) {
  const CurveOrder wanted{order};
  if (wanted < CurveOrder::kLine || wanted > CurveOrder::kCubic) {
    return RaiseFrameworkException(OutOfBoundsExceptionClass);
  }
  AsShape<CurveShape>(self).order = wanted;
}

int64_t CurveShapeSegmentsGetter(RuntimeObject* self, uint32_t) {
  return AsShape<CurveShape>(self).segments;
}

void CurveShapeSegmentsSetter(RuntimeObject* self, int64_t count) {
  AsShape<CurveShape>(self).segments = count;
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
