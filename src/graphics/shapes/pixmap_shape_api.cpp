#include "base/saturate.h"
#include "core/loop/application.h"
#include "graphics/picture/picture.h"
#include "graphics/shapes/shape.h"
#include "vell/shapes.h"

using namespace vell;

namespace {

double PointsPerPixel(int64_t resolution) {
  return resolution != 0 ? kDefaultResolution / static_cast<double>(resolution) : 1;
}

// A bitmap's resolution counts only in an application that draws at the display's scale.
ShapePoint NaturalSize(const Drawable& image) {
  if (!gSupportsHiDPI || !image.IsBitmap() || image.HorizontalResolution() == 0) {
    return {image.Width(), image.Height()};
  }
  return {image.Width() * PointsPerPixel(image.HorizontalResolution()),
          image.Height() * PointsPerPixel(image.VerticalResolution())};
}

}  // namespace

void PixmapShapeConstructor(RuntimeObject* self) {
  PixmapShape& pixmap = AsShape<PixmapShape>(self);
  pixmap.kind = ShapeKind::kPixmap;
  pixmap.width = 0;
  pixmap.height = 0;
}

void PixmapShapeImageCtor(RuntimeObject* self, RuntimeObject* picture) {
  PixmapShapeConstructor(self);
  const DrawableRef image = ImageOf(picture);
  if (!image) return;
  PixmapShape& pixmap = AsShape<PixmapShape>(self);
  const ShapePoint size = NaturalSize(*image);
  pixmap.width = size.x;
  pixmap.height = size.y;
  pixmap.sourceWidth = Saturate<int64_t>(image->Width().value);
  pixmap.sourceHeight = Saturate<int64_t>(image->Height().value);
  pixmap.image = ObjectHandle(picture);
}

void PixmapShapeDestructor(RuntimeObject* self) { AsShape<PixmapShape>(self).image = nullptr; }

RuntimeObject* PixmapShapeImageGetter(RuntimeObject* self, uint32_t) {
  return AsShape<PixmapShape>(self).image.Retain();
}

void PixmapShapeImageSetter(RuntimeObject* self, RuntimeObject* picture) {
  AsShape<PixmapShape>(self).image = ObjectHandle(picture);
}

double PixmapShapeSourceLeftGetter(RuntimeObject* self, uint32_t) {
  return static_cast<double>(AsShape<PixmapShape>(self).sourceLeft);
}

void PixmapShapeSourceLeftSetter(RuntimeObject* self, double left) {
  AsShape<PixmapShape>(self).sourceLeft = Saturate<int64_t>(left);
}

double PixmapShapeSourceTopGetter(RuntimeObject* self, uint32_t) {
  return static_cast<double>(AsShape<PixmapShape>(self).sourceTop);
}

void PixmapShapeSourceTopSetter(RuntimeObject* self, double top) {
  AsShape<PixmapShape>(self).sourceTop = Saturate<int64_t>(top);
}

int64_t PixmapShapeSourceWidthGetter(RuntimeObject* self, uint32_t) {
  return AsShape<PixmapShape>(self).sourceWidth;
}

void PixmapShapeSourceWidthSetter(RuntimeObject* self, int64_t width) {
  AsShape<PixmapShape>(self).sourceWidth = width;
}

int64_t PixmapShapeSourceHeightGetter(RuntimeObject* self, uint32_t) {
  return AsShape<PixmapShape>(self).sourceHeight;
}

void PixmapShapeSourceHeightSetter(RuntimeObject* self, int64_t height) {
  AsShape<PixmapShape>(self).sourceHeight = height;
}
