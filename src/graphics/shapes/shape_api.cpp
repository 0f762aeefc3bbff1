// The entry points of "Object2D", and those of Graphics that take one.

#include "graphics/drawing/graphics_object.h"
#include "graphics/shapes/shape.h"
#include "graphics/shapes/shape_plotter.h"
#include "vell/shapes.h"

using namespace vell;

namespace {

// Programs see opacity as a percentage, while the record holds a fraction. The two factors must
// stay reciprocal, or a value would come back changed.
constexpr double kPercentPerWhole = 100;
constexpr double kWholePerPercent = 0.01;

}  // namespace

void RuntimeGraphicsDrawObject(RuntimeObject* graphics, RuntimeObject* shape) {
  RuntimeGraphicsDrawObjectXY(graphics, shape, 0, 0);
}

void RuntimeGraphicsDrawObjectXY(RuntimeObject* graphics, RuntimeObject* shape, double x,
                                 double y) {
  Graphics* context = GraphicsForDrawing(graphics);
  if (!context) return;
  // The offset goes to the plotter and isn't added to the shape, so one shape can be drawn in
  // several places without moving.
  ShapePlotter plotter(*context, GetGraphicsDrawingOrigin(graphics), {x, y});
  plotter.DrawObject(Object2DClass.GetDataIfInstance(shape));
}

void Object2DConstructor(RuntimeObject* self) {
  Object2D* shape = RecordOrRaise<Object2D>(self);
  if (!shape) return;
  shape->kind = ShapeKind::kObject2D;
  // The field itself starts at 0, by which SetScale and ToLocal would divide, so this has to run
  // before either is used.
  shape->scale = 1;
  // Filled and without a border by default. Constructors of derived shapes may replace these
  // values afterwards, as the curve's does.
  shape->fill = 1;
  shape->border = 0;
  shape->borderWidth = 1;
}

double Object2DXGetter(RuntimeObject* self, uint32_t) {
  const Object2D* shape = RecordOrRaise<Object2D>(self);
  return shape ? shape->position.x : 0;
}

void Object2DXSetter(RuntimeObject* self, double x) {
  // Goes through SetPosition with the other coordinate unchanged. Writing the field alone would
  // leave a curve's points or a group's members behind.
  if (Object2D* shape = RecordOrRaise<Object2D>(self)) shape->SetPosition({x, shape->position.y});
}

double Object2DYGetter(RuntimeObject* self, uint32_t) {
  const Object2D* shape = RecordOrRaise<Object2D>(self);
  return shape ? shape->position.y : 0;
}

void Object2DYSetter(RuntimeObject* self, double y) {
  if (Object2D* shape = RecordOrRaise<Object2D>(self)) shape->SetPosition({shape->position.x, y});
}

double Object2DRotationGetter(RuntimeObject* self, uint32_t) {
  return GetField<&Object2D::rotation>(self);
}

void Object2DRotationSetter(RuntimeObject* self, double angle) {
  // SetRotation has to see the old angle to work out the step for points and members, so the field
  // must not be written first.
  if (Object2D* shape = RecordOrRaise<Object2D>(self)) shape->SetRotation(angle);
}

double Object2DScaleGetter(RuntimeObject* self, uint32_t) {
  return GetField<&Object2D::scale>(self);
}

void Object2DScaleSetter(RuntimeObject* self, double factor) {
  // For curves and groups a factor of 0 or less is ignored without an exception, and the getter
  // then still gives the old scale.
  if (Object2D* shape = RecordOrRaise<Object2D>(self)) shape->SetScale(factor);
}

double Object2DFillGetter(RuntimeObject* self, uint32_t) {
  return GetField<&Object2D::fill>(self) * kPercentPerWhole;
}

void Object2DFillSetter(RuntimeObject* self, double percent) {
  // Stored without limits, so 150 becomes 1.5. It affects this record alone: unlike position,
  // rotation and scale, opacities, colours and border width aren't passed on to a group's members.
  SetField<&Object2D::fill>(self, percent * kWholePerPercent);
}

uint32_t Object2DFillColorGetter(RuntimeObject* self, uint32_t) {
  return GetField<&Object2D::fillColor>(self);
}

void Object2DFillColorSetter(RuntimeObject* self, uint32_t color) {
  SetField<&Object2D::fillColor>(self, color);
}

double Object2DBorderGetter(RuntimeObject* self, uint32_t) {
  return GetField<&Object2D::border>(self) * kPercentPerWhole;
}

void Object2DBorderSetter(RuntimeObject* self, double percent) {
  SetField<&Object2D::border>(self, percent * kWholePerPercent);
}

uint32_t Object2DBorderColorGetter(RuntimeObject* self, uint32_t) {
  return GetField<&Object2D::borderColor>(self);
}

void Object2DBorderColorSetter(RuntimeObject* self, uint32_t color) {
  SetField<&Object2D::borderColor>(self, color);
}

double Object2DBorderWidthGetter(RuntimeObject* self, uint32_t) {
  return GetField<&Object2D::borderWidth>(self);
}

void Object2DBorderWidthSetter(RuntimeObject* self, double width) {
  // Kept as given, before scaling. From 2 upwards it also raises the automatic segment count of
  // ovals, arcs and rounded corners.
  SetField<&Object2D::borderWidth>(self, width);
}
