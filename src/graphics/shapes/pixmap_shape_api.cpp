/*
 * Creates pixmap shapes and exposes their image and source rectangle. Two sizes are kept apart:
 * the box on the drawing, in points, and the part of the image it shows, in the image's own units.
 * Creation from a picture fills in both, and later changes to the image or the source leave the
 * box alone.
 */
#include "base/saturate.h"
#include "core/loop/application.h"
#include "graphics/picture/picture.h"
#include "graphics/shapes/shape.h"
#include "vell/shapes.h"

using namespace vell;

namespace {

double PointsPerPixel(int64_t resolution) {
  // A resolution of twice the default gives 0.5, so 200 pixels take up 100 points. The test for 0
  // still matters when only the vertical resolution is missing, as NaturalSize checks just the
  // horizontal one.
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
  PixmapShape* pixmap = RecordOrRaise<PixmapShape>(self);
  if (!pixmap) return;
  pixmap->kind = ShapeKind::kPixmap;
  // An empty box until a picture or the program gives it a size.
  pixmap->width = 0;
  pixmap->height = 0;
}

void PixmapShapeImageCtor(RuntimeObject* self, RuntimeObject* picture) {
  PixmapShape* pixmap = RecordOrRaise<PixmapShape>(self);
  if (!pixmap) return;
  // Runs before the image is looked up, so that a picture without one still leaves a valid, empty
  // pixmap.
  PixmapShapeConstructor(self);
  const DrawableRef image = ImageOf(picture);
  if (!image) return;
  const ShapePoint size = NaturalSize(*image);
  pixmap->width = size.x;
  pixmap->height = size.y;
  // Taken from the image itself and not from `size`, which may have been scaled by resolution.
  // With the source's left and top still 0, the whole image is shown.
  pixmap->sourceWidth = Saturate<int64_t>(image->Width().value);
  pixmap->sourceHeight = Saturate<int64_t>(image->Height().value);
  pixmap->image = ObjectHandle(picture);
}

// Clears the field so that the shape no longer holds on to the picture.
void PixmapShapeDestructor(RuntimeObject* self) { SetField<&PixmapShape::image>(self, nullptr); }

RuntimeObject* PixmapShapeImageGetter(RuntimeObject* self, uint32_t) {
  return GetField<&PixmapShape::image>(self);
}

void PixmapShapeImageSetter(RuntimeObject* self, RuntimeObject* picture) {
  // Neither the box nor the source rectangle follows the new picture, so a caller that wants its
  // full size has to set them too.
  SetField<&PixmapShape::image>(self, picture);
}

double PixmapShapeSourceLeftGetter(RuntimeObject* self, uint32_t) {
  return static_cast<double>(GetField<&PixmapShape::sourceLeft>(self));
}

void PixmapShapeSourceLeftSetter(RuntimeObject* self, double left) {
  // The interface uses double, but whole numbers are stored, so 12.5 can't be read back as such.
  SetField<&PixmapShape::sourceLeft>(self, Saturate<int64_t>(left));
}

double PixmapShapeSourceTopGetter(RuntimeObject* self, uint32_t) {
  return static_cast<double>(GetField<&PixmapShape::sourceTop>(self));
}

void PixmapShapeSourceTopSetter(RuntimeObject* self, double top) {
  SetField<&PixmapShape::sourceTop>(self, Saturate<int64_t>(top));
}

int64_t PixmapShapeSourceWidthGetter(RuntimeObject* self, uint32_t) {
  return GetField<&PixmapShape::sourceWidth>(self);
}

void PixmapShapeSourceWidthSetter(RuntimeObject* self, int64_t width) {
  SetField<&PixmapShape::sourceWidth>(self, width);
}

int64_t PixmapShapeSourceHeightGetter(RuntimeObject* self, uint32_t) {
  return GetField<&PixmapShape::sourceHeight>(self);
}

void PixmapShapeSourceHeightSetter(RuntimeObject* self, int64_t height) {
  SetField<&PixmapShape::sourceHeight>(self, height);
}
