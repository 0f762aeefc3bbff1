// The entry points of "Object2D", and those of Graphics that take one.

#include "graphics/drawing/graphics_object.h"
#include "graphics/shapes/shape.h"
#include "graphics/shapes/shape_plotter.h"
#include "vell/shapes.h"

using namespace vell;

namespace {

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
  ShapePlotter plotter(*context, GetGraphicsDrawingOrigin(graphics), {x, y});
  plotter.DrawObject(Object2DClass.GetDataIfInstance(shape));
}

void Object2DConstructor(RuntimeObject* self) {
  Object2D& shape = AsShape(self);
  shape.kind = ShapeKind::kObject2D;
  shape.scale = 1;
  shape.fill = 1;
  shape.border = 0;
  shape.borderWidth = 1;
}

double Object2DXGetter(RuntimeObject* self, uint32_t) { return AsShape(self).position.x; }

void Object2DXSetter(RuntimeObject* self, double x) {
  Object2D& shape = AsShape(self);
  shape.SetPosition({x, shape.position.y});
}

double Object2DYGetter(RuntimeObject* self, uint32_t) { return AsShape(self).position.y; }

void Object2DYSetter(RuntimeObject* self, double y) {
  Object2D& shape = AsShape(self);
  shape.SetPosition({shape.position.x, y});
}

double Object2DRotationGetter(RuntimeObject* self, uint32_t) { return AsShape(self).rotation; }

void Object2DRotationSetter(RuntimeObject* self, double angle) { AsShape(self).SetRotation(angle); }

double Object2DScaleGetter(RuntimeObject* self, uint32_t) { return AsShape(self).scale; }

void Object2DScaleSetter(RuntimeObject* self, double factor) { AsShape(self).SetScale(factor); }

double Object2DFillGetter(RuntimeObject* self, uint32_t) {
  return AsShape(self).fill * kPercentPerWhole;
}

void Object2DFillSetter(RuntimeObject* self, double percent) {
  AsShape(self).fill = percent * kWholePerPercent;
}

uint32_t Object2DFillColorGetter(RuntimeObject* self, uint32_t) { return AsShape(self).fillColor; }

void Object2DFillColorSetter(RuntimeObject* self, uint32_t color) {
  AsShape(self).fillColor = color;
}

double Object2DBorderGetter(RuntimeObject* self, uint32_t) {
  return AsShape(self).border * kPercentPerWhole;
}

void Object2DBorderSetter(RuntimeObject* self, double percent) {
  AsShape(self).border = percent * kWholePerPercent;
}

uint32_t Object2DBorderColorGetter(RuntimeObject* self, uint32_t) {
  return AsShape(self).borderColor;
}

void Object2DBorderColorSetter(RuntimeObject* self, uint32_t color) {
  AsShape(self).borderColor = color;
}

double Object2DBorderWidthGetter(RuntimeObject* self, uint32_t) {
  return AsShape(self).borderWidth;
}

void Object2DBorderWidthSetter(RuntimeObject* self, double width) {
  AsShape(self).borderWidth = width;
}
