#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

#include "base/gobject_ref.h"
#include "graphics/drawing/graphics.h"
#include "graphics/surface/cairo_handles.h"
#include "graphics/surface/drawable.h"

typedef struct _GdkPixbuf GdkPixbuf;

namespace vell {

// The two parts of a pixel's word.
inline constexpr uint32_t kOpaque = 0xFF000000;
inline constexpr uint32_t kColorBits = 0x00FFFFFF;

// The pixels of a bitmap: premultiplied 0xAARRGGBB words whose top byte is an opacity. In a bitmap
// without an alpha channel that byte means nothing.
struct PixelBuffer {
  uint32_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  size_t pixelsPerRow = 0;

  // The memory of an ARGB32 image surface; empty for one that could not be made.
  static PixelBuffer Of(cairo_surface_t* surface);

  bool Contains(int64_t x, int64_t y) const { return x >= 0 && x < width && y >= 0 && y < height; }
  std::span<uint32_t> Row(int32_t y) const {
    return {pixels + y * pixelsPerRow, static_cast<size_t>(width)};
  }
};

enum class AlphaChannel { kAbsent, kPresent };
enum class MaskUse { kIgnore, kApply };

// A bitmap on a cairo image surface. One that is not valid has no pixels, and its operations do
// nothing.
class DrawableCairo final : public Drawable {
 public:
  // It starts transparent with an alpha channel and white without. Make it with std::make_shared.
  DrawableCairo(int64_t width, int64_t height, AlphaChannel alpha, Mutability mutability);

  DrawableKind Kind() const override;
  bool IsValid() const override { return mSurface != nullptr; }
  GraphicsRef NewGraphics() override;
  DrawableRef MaskCopy() override;
  void SetMaskFromDrawable(Drawable& source) override;
  DrawableRef CopyWithoutMask() override;
  void* NativeHandle(int32_t kind) override;
  DrawableLockRecord LockBits() override;
  void UnlockBits() override;
  void DrawInto(Graphics& graphics, const PixelsRect& source, const Rect& destination) override;

  // The pixels, which never move. Call MarkModified before writing to them.
  const PixelBuffer& PixelData() const { return mPixels; }
  void MarkModified();

  // While the pixels are locked they may change unannounced, so nothing made from them is cached.
  // False, and not locked, for an invalid bitmap.
  bool LockPixels();
  void UnlockPixels();

  // The surface to draw on. Asking for it counts as a modification.
  cairo_surface_t* SurfaceForWriting();

  // The surface to paint from: the pixels with the mask applied or, failing a mask and if asked
  // for, with white made transparent. Reference it to keep it.
  cairo_surface_t* SurfaceForDrawing(bool whiteIsTransparent);

  // Four channels, not premultiplied. Null for an invalid or empty bitmap.
  GObjectRef<GdkPixbuf> ToPixbuf(MaskUse maskUse) const;

  std::shared_ptr<DrawableCairo> Copy(Mutability mutability) const;

 private:
  // What a composite was made from.
  struct CompositeKey {
    uint64_t version = 0;
    uint64_t maskVersion = 0;

    bool operator==(const CompositeKey&) const = default;
  };

  const DrawableCairo* CairoMask() const;
  void NextVersion();
  cairo_surface_t* HealthySurface();
  std::shared_ptr<DrawableCairo> NewBitmapOfSameSize(AlphaChannel alpha,
                                                     Mutability mutability) const;
  CairoSurface MakeComposite() const;
  void SetComposite(CairoSurface composite);
  DrawableRef MaskFromAlpha() const;
  void ApplyMask(const DrawableCairo& mask);
  DrawableRef CopyColorChannels() const;

  Mutability mMutability;
  CairoSurface mStorage;  // owns the pixels
  CairoSurface mSurface;  // the storage, until an error makes cairo refuse to draw on that
  PixelBuffer mPixels;
  std::mutex mLockMutex;  // serialises LockBits and UnlockBits
  CairoContext mLockContext;
  // Any thread may change these two, through LockBits and UnlockBits.
  std::atomic<uint64_t> mVersion = 0;  // no two contents of any two bitmaps share one
  std::atomic<int32_t> mPixelLocks = 0;
  CairoSurface mComposite;
  CompositeKey mCompositeKey;
  // None when the composite's pixels other than 0 reach all four of its edges.
  std::optional<SurfaceInk> mCompositeInk;
  CairoSurface mInkedPart;  // the ink's surface
};

// The drawable as a bitmap. Any other, or none, is a failed check and gives null.
std::shared_ptr<DrawableCairo> CheckedBitmapCast(const DrawableRef& drawable);

}  // namespace vell
