// The entry points of Graphics that take a Picture.

#include "base/saturate.h"
#include "core/loop/application.h"
#include "graphics/drawing/brush.h"
#include "graphics/picture/picture.h"
#include "vell/graphics.h"

using namespace vell;

namespace {

// Along one axis: which pixels of a picture are drawn, and onto which points.
struct Mapping {
  // Position and extent are where the picture lands, in points; the two source fields are in
  // pixels of the picture. Either extent may hold kOmittedPictureExtent until FillInOmitted has
  // run.
  double position;
  double extent;
  double sourcePosition;
  double sourceExtent;

  // Works out extents that the caller left out. With a picture of 200 pixels at twice the default
  // resolution, omitting both gives a source of 200 and an extent of 100. Giving an extent of 100
  // and no source also gives a source of 200. An omitted extent comes from the whole picture even
  // if a smaller source was given, so that source is stretched.
  void FillInOmitted(double pictureExtent, double resolution) {
    const bool extentOmitted = extent == double{kOmittedPictureExtent};
    if (sourceExtent == double{kOmittedPictureExtent}) {
      sourceExtent = extentOmitted ? pictureExtent : extent * (resolution / kDefaultResolution);
    }
    if (extentOmitted) {
      // A resolution of 0 must not reach the division, so one pixel then counts as one point.
      extent = resolution != 0 ? pictureExtent * (kDefaultResolution / resolution) : pictureExtent;
    }
  }

  // Written as a negation so that a NaN counts as empty too. CropTo divides by sourceExtent and
  // depends on this test having passed.
  bool IsEmpty() const { return !(extent > 0 && sourceExtent > 0); }

  // Drops what lies outside the picture from the source, and its share from the destination.
  void CropTo(double pictureExtent) {
    if (sourcePosition < 0) {
      // With position 10, extent 100, source position -20 and source extent 50, 40 points are
      // skipped. That leaves position 50, extent 60 and a source of 30 from 0. A source wholly
      // before the picture ends with an extent of 0 or less.
      const int32_t skipped = Saturate<int32_t>(extent * -sourcePosition / sourceExtent);
      position += skipped;
      extent -= skipped;
      sourceExtent += sourcePosition;
      sourcePosition = 0;
    }
    if (sourcePosition + sourceExtent > pictureExtent) {
      const int32_t remaining = Saturate<int32_t>(pictureExtent - sourcePosition);
      // The extent must shrink before sourceExtent is overwritten. For a picture of 200, a source
      // of 100 from 150 has 50 remaining, so an extent of 80 becomes 40. A source that starts past
      // the end gives a negative remainder, which IsEmpty catches.
      extent = extent * remaining / sourceExtent;
      sourceExtent = remaining;
    }
  }
};

// A bitmap's resolution counts only in an application that draws at the display's scale.
double EffectiveResolution(const Drawable& image, int64_t resolution) {
  return static_cast<double>(gSupportsHiDPI && image.IsBitmap() ? resolution : kDefaultResolution);
}

}  // namespace

void RuntimeGraphicsDrawPicture(RuntimeObject* self, RuntimeObject* picture, double x, double y,
                                double width, double height, double sourceX, double sourceY,
                                double sourceWidth, double sourceHeight) {
  const DrawableRef image = ImageOf(picture);
  Graphics* graphics = image ? GraphicsForDrawing(self) : nullptr;
  if (!graphics) return;

  Mapping across{x, width, sourceX, sourceWidth};
  Mapping down{y, height, sourceY, sourceHeight};
  across.FillInOmitted(image->Width(), EffectiveResolution(*image, image->HorizontalResolution()));
  down.FillInOmitted(image->Height(), EffectiveResolution(*image, image->VerticalResolution()));
  if (across.IsEmpty() || down.IsEmpty()) return;
  across.CropTo(image->Width());
  down.CropTo(image->Height());
  // Cropping may have left nothing, so the test is repeated.
  if (across.IsEmpty() || down.IsEmpty()) return;

  // The corner is placed after cropping, since CropTo may have moved the position.
  const Point corner = PlacedPoint(self, across.position, down.position);
  graphics->DrawPictureScaled(*image,
                              Rect::FromSize(corner.x, corner.y, across.extent, down.extent),
                              PixelsRect::FromSize(across.sourcePosition, down.sourcePosition,
                                                   across.sourceExtent, down.sourceExtent));
}

void GraphicsPictureBrushSetter(RuntimeObject* self, RuntimeObject* picture, int64_t extendMode) {
  const DrawableRef image = ImageOf(picture);
  // Without an image the Graphics is not even looked up, and the brush stays as it was.
  Graphics* graphics = image ? GraphicsForQuery(self) : nullptr;
  if (!graphics) return;
  graphics->SetBrush(Brush::Picture(*image, BrushExtend{extendMode}, graphics->ScaleX()));
}
