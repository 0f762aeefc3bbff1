/*
 * Holds copies of one picture in several sizes and passes each request on to the copy that
 * BestImage picks for the wanted size and scale. The chosen bitmap then does the drawing or makes
 * the native handle itself. An empty set, or one with empty bounds, draws nothing and gives no
 * handle.
 */
#include "graphics/surface/drawable_image.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/check.h"
#include "graphics/drawing/graphics.h"
#include "graphics/surface/drawable_cairo.h"

namespace vell {
namespace {

// How a failed check names the two kinds that are no bitmaps.
constexpr int kVectorTypeCode = 5;
constexpr int kImageSetTypeCode = 7;

}  // namespace

// The pointers in `images` must not be null. A drawable that is no bitmap fails the check and is
// left out; the others keep their order, which can decide between equals in BestImage.
DrawableImage::DrawableImage(const std::vector<DrawableRef>& images, int64_t width, int64_t height)
    : Drawable(width, height, false) {
  for (const DrawableRef& image : images) {
    if (VELL_CHECK_FORMAT(
            image->IsBitmap(), "image->Type() == DrawableTypes::kDrawableCairo",
            "DrawableImage could not handle type: %d",
            image->Kind() == DrawableKind::kVector ? kVectorTypeCode : kImageSetTypeCode)) {
      mImages.push_back(CheckedBitmapCast(image)->Copy(Mutability::kImmutable));
    }
  }
}

bool DrawableImage::IsValid() const {
  return std::all_of(mImages.begin(), mImages.end(),
                     [](const DrawableRef& image) { return image->IsValid(); });
}

// For 20 by 20 at scale 1 the wanted area is 400. Of 16, 32 and 64 pixel squares, the first is
// taken for want of a better, 32 replaces it as the first large enough, and 64 loses because its
// excess of 3696 is more than 624.
DrawableRef DrawableImage::BestImage(Pixels width, Pixels height, double scale) const {
  if (mImages.empty()) return nullptr;
  const double wantedArea = std::trunc(width * scale * height * scale);
  DrawableRef best = mImages.front();
  double bestDistance = std::numeric_limits<double>::infinity();
  bool bestIsLargeEnough = false;

  for (const DrawableRef& image : mImages) {
    const double excess = image->Width() * image->Height() - wantedArea;
    // Only the area counts here: a 10 by 40 image is returned at once for a wanted 20 by 20.
    if (excess == 0) return image;
    const bool sideMatches = image->Width() == width * scale || image->Height() == height * scale;
    const bool largeEnough = sideMatches || excess > 0;
    // Distance 0 keeps any later image without a matching side from winning.
    const double distance = sideMatches ? 0 : std::abs(excess);
    const bool better = largeEnough == bestIsLargeEnough ? distance < bestDistance : largeEnough;
    if (!sideMatches && !better) continue;
    best = image;
    bestDistance = distance;
    bestIsLargeEnough = largeEnough;
  }
  return best;
}

DrawableRef DrawableImage::ImageAt(int64_t index) const {
  return index >= 0 && index < ImageCount() ? mImages[index] : nullptr;
}

void* DrawableImage::NativeHandle(int32_t kind) {
  return NativeHandleAtSize(kind, Width().value, Height().value, 1);
}

void* DrawableImage::NativeHandleAtSize(int32_t kind, Pixels width, Pixels height, double scale) {
  const DrawableRef image = BestImage(width, height, scale);
  return image && !GetBounds().IsEmpty() ? image->NativeHandle(kind) : nullptr;
}

void DrawableImage::DrawInto(Graphics& graphics, const PixelsRect& source,
                             const Rect& destination) {
  const DrawableRef image = BestImage(std::round(destination.Width()),
                                      std::round(destination.Height()), graphics.ScaleX());
  if (!image || GetBounds().IsEmpty()) return;
  const double ratioX = image->Width() / Width();
  const double ratioY = image->Height() / Height();
  // The source is given in the set's own pixels. When the set is 16 wide and the image 32, columns
  // 4 to 8 become 8 to 16.
  image->DrawInto(graphics,
                  PixelsRect::FromEdges(source.left * ratioX, source.top * ratioY,
                                        source.right * ratioX, source.bottom * ratioY),
                  destination);
}

}  // namespace vell
