#pragma once

#include <cstdint>
#include <vector>

#include "graphics/surface/drawable.h"

namespace vell {

// An image set: one image in several sizes, of which the best is picked each time it is drawn.
class DrawableImage final : public Drawable {
 public:
  // Keeps immutable copies of `images`, which must be bitmaps.
  DrawableImage(const std::vector<DrawableRef>& images, int64_t width, int64_t height);

  DrawableKind Kind() const override { return DrawableKind::kImageSet; }

  // False when memory ran out for a copy.
  bool IsValid() const override;

  // The image of exactly the wanted area; else the last of the wanted width or height; else the
  // smallest larger one; else the largest.
  DrawableRef BestImage(Pixels width, Pixels height, double scale) const override;
  int64_t ImageCount() const override { return std::ssize(mImages); }
  DrawableRef ImageAt(int64_t index) const override;

  void* NativeHandle(int32_t kind) override;
  void* NativeHandleAtSize(int32_t kind, Pixels width, Pixels height, double scale) override;
  void DrawInto(Graphics& graphics, const PixelsRect& source, const Rect& destination) override;

 private:
  std::vector<DrawableRef> mImages;
};

}  // namespace vell
