// The entry points of rectangles, round rectangles, ovals and arcs.

#include <cmath>

#include "graphics/shapes/hit_test.h"
#include "graphics/shapes/outline.h"
#include "vell/shapes.h"

using namespace vell;

// A new rectangle measures 100 by 100. Nothing is set when there is no record.
void RectShapeConstructor(RuntimeObject* self) {
  constexpr double kDefaultSide = 100;
  RectShape* shape = RecordOrRaise<RectShape>(self);
  if (!shape) return;
  shape->kind = ShapeKind::kRect;
  shape->width = kDefaultSide;
  shape->height = kDefaultSide;
}

// The getters and setters of plain properties name their field as a template argument, and leave
// finding the record to GetField and SetField.
double RectShapeWidthGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RectShape::width>(self);
}

void RectShapeWidthSetter(RuntimeObject* self, double width) {
  SetField<&RectShape::width>(self, width);
}

double RectShapeHeightGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RectShape::height>(self);
}

void RectShapeHeightSetter(RuntimeObject* self, double height) {
  SetField<&RectShape::height>(self, height);
}

// False as well when there is no record, in which case the point is not tested.
bool RectShapeContains(RuntimeObject* self, double x, double y) {
  const RectShape* shape = RecordOrRaise<RectShape>(self);
  return shape && ShapeContains(*shape, {x, y});
}

// Sets nothing but the kind; the corner sizes and the segment count keep what the record started
// with.
void RoundRectShapeConstructor(RuntimeObject* self) {
  SetField<&RoundRectShape::kind>(self, ShapeKind::kRoundRect);
}

double RoundRectShapeCornerWidthGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RoundRectShape::cornerWidth>(self);
}

void RoundRectShapeCornerWidthSetter(RuntimeObject* self, double width) {
  SetField<&RoundRectShape::cornerWidth>(self, width);
}

double RoundRectShapeCornerHeightGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RoundRectShape::cornerHeight>(self);
}

void RoundRectShapeCornerHeightSetter(RuntimeObject* self, double height) {
  SetField<&RoundRectShape::cornerHeight>(self, height);
}

int64_t RoundRectShapeSegmentsGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RoundRectShape::segments>(self);
}

// The count is passed on as given, with no limit applied here.
void RoundRectShapeSegmentsSetter(RuntimeObject* self, int64_t count) {
  SetField<&RoundRectShape::segments>(self, count);
}

void OvalShapeConstructor(RuntimeObject* self) {
  SetField<&OvalShape::kind>(self, ShapeKind::kOval);
}

int64_t OvalShapeSegmentsGetter(RuntimeObject* self, uint32_t) {
  return GetField<&OvalShape::segments>(self);
}

void OvalShapeSegmentsSetter(RuntimeObject* self, int64_t count) {
  SetField<&OvalShape::segments>(self, count);
}

// A new arc spans a quarter of a full turn. The start angle is left as the record has it.
void ArcShapeConstructor(RuntimeObject* self) {
  ArcShape* arc = RecordOrRaise<ArcShape>(self);
  if (!arc) return;
  arc->kind = ShapeKind::kArc;
  arc->arcAngle = kFullTurn / 4;
}

double ArcShapeStartAngleGetter(RuntimeObject* self, uint32_t) {
  return GetField<&ArcShape::startAngle>(self);
}

void ArcStartAngleSetter(RuntimeObject* self, double angle) {
  // The remainder takes the sign of the angle, so a negative one needs a full turn added: minus a
  // quarter turn is stored as three quarters, and one and a quarter turns as a quarter. The getter
  // therefore returns the reduced angle, not the one that was set.
  const double reduced = std::fmod(angle, kFullTurn);
  SetField<&ArcShape::startAngle>(self, reduced < 0 ? reduced + kFullTurn : reduced);
}

double ArcShapeArcAngleGetter(RuntimeObject* self, uint32_t) {
  return GetField<&ArcShape::arcAngle>(self);
}

// Unlike the start angle, this one is not reduced, since a full turn would become 0 and the arc
// would vanish. A negative angle also keeps its sign.
void ArcShapeArcAngleSetter(RuntimeObject* self, double angle) {
  SetField<&ArcShape::arcAngle>(self, angle);
}
