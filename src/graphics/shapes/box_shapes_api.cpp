// The entry points of rectangles, round rectangles, ovals and arcs.

#include <cmath>

#include "graphics/shapes/hit_test.h"
#include "graphics/shapes/outline.h"
#include "vell/shapes.h"

using namespace vell;

void RectShapeConstructor(RuntimeObject* self) {
  constexpr double kDefaultSide = 100;
  RectShape& shape = AsShape<RectShape>(self);
  shape.kind = ShapeKind::kRect;
  shape.width = kDefaultSide;
  shape.height = kDefaultSide;
}

double RectShapeWidthGetter(RuntimeObject* self, uint32_t) {
  return AsShape<RectShape>(self).width;
}

void RectShapeWidthSetter(RuntimeObject* self, double width) {
  AsShape<RectShape>(self).width = width;
}

double RectShapeHeightGetter(RuntimeObject* self, uint32_t) {
  return AsShape<RectShape>(self).height;
}

void RectShapeHeightSetter(RuntimeObject* self, double height) {
  AsShape<RectShape>(self).height = height;
}

bool RectShapeContains(RuntimeObject* self, double x, double y) {
  return ShapeContains(AsShape<RectShape>(self), {x, y});
}

void RoundRectShapeConstructor(RuntimeObject* self) {
  AsShape<RoundRectShape>(self).kind = ShapeKind::kRoundRect;
}

double RoundRectShapeCornerWidthGetter(RuntimeObject* self, uint32_t) {
  return AsShape<RoundRectShape>(self).cornerWidth;
}

void RoundRectShapeCornerWidthSetter(RuntimeObject* self, double width) {
  AsShape<RoundRectShape>(self).cornerWidth = width;
}

double RoundRectShapeCornerHeightGetter(RuntimeObject* self, uint32_t) {
  return AsShape<RoundRectShape>(self).cornerHeight;
}

void RoundRectShapeCornerHeightSetter(RuntimeObject* self, double height) {
  AsShape<RoundRectShape>(self).cornerHeight = height;
}

int64_t RoundRectShapeSegmentsGetter(RuntimeObject* self, uint32_t) {
  return AsShape<RoundRectShape>(self).segments;
}

void RoundRectShapeSegmentsSetter(RuntimeObject* self, int64_t count) {
  AsShape<RoundRectShape>(self).segments = count;
}

void OvalShapeConstructor(RuntimeObject* self) { AsShape<OvalShape>(self).kind = ShapeKind::kOval; }

int64_t OvalShapeSegmentsGetter(RuntimeObject* self, uint32_t) {
  return AsShape<OvalShape>(self).segments;
}

void OvalShapeSegmentsSetter(RuntimeObject* self, int64_t count) {
  AsShape<OvalShape>(self).segments = count;
}

void ArcShapeConstructor(RuntimeObject* self) {
  ArcShape& arc = AsShape<ArcShape>(self);
  arc.kind = ShapeKind::kArc;
  arc.arcAngle = kFullTurn / 4;
}

double ArcShapeStartAngleGetter(RuntimeObject* self, uint32_t) {
  return AsShape<ArcShape>(self).startAngle;
}

void ArcStartAngleSetter(RuntimeObject* self, double angle) {
  const double reduced = std::fmod(angle, kFullTurn);
  AsShape<ArcShape>(self).startAngle = reduced < 0 ? reduced + kFullTurn : reduced;
}

double ArcShapeArcAngleGetter(RuntimeObject* self, uint32_t) {
  return AsShape<ArcShape>(self).arcAngle;
}

void ArcShapeArcAngleSetter(RuntimeObject* self, double angle) {
  AsShape<ArcShape>(self).arcAngle = angle;
}
