/*
 * Keeps a bitmap as 32-bit pixel words in a cairo image surface and changes them both through
 * cairo and directly in memory. A write to a bitmap in use starts with MarkModified or
 * SurfaceForWriting, which gives it a new version. Drawing may need a composite with the mask or
 * transparent white applied, which is reused while the versions in its key still match. Locks
 * suspend that reuse, because the pixels may then change without a new version. Bitmaps with an
 * alpha channel need no composite: their mask operations read or rewrite the alpha itself.
 */
#include "graphics/surface/drawable_cairo.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <atomic>
#include <typeinfo>

#include "base/check.h"
#include "base/saturate.h"
#include "graphics/drawing/graphics_cairo.h"

namespace vell {
namespace {

constexpr bool IsWhite(uint32_t pixel) { return (pixel & kColorBits) == kColorBits; }

// Null when the size is refused or memory runs out. The pixels start as 0.
CairoSurface NewImageSurface(int64_t width, int64_t height) {
  if (std::min(width, height) < 0 || std::max(width, height) > kMaxBitmapExtent) return nullptr;
  CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                                  static_cast<int>(height)));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return surface;
}

// Another surface on the pixels of `storage`, which it keeps alive.
CairoSurface NewSurfaceSharing(cairo_surface_t* storage, const PixelBuffer& buffer) {
  static cairo_user_data_key_t sStorageKey;
  // cairo neither copies nor frees memory handed to it this way, so the new surface holds a
  // reference to `storage` as user data and drops it when it is destroyed.
  CairoSurface surface(cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(buffer.pixels), CAIRO_FORMAT_ARGB32, buffer.width,
      buffer.height, static_cast<int>(buffer.pixelsPerRow * sizeof(uint32_t))));
  cairo_surface_set_user_data(
      surface.get(), &sStorageKey, cairo_surface_reference(storage),
      [](void* kept) { cairo_surface_destroy(static_cast<cairo_surface_t*>(kept)); });
  return surface;
}

// Where the two overlap, replaces each pixel of `target` by `combine(that pixel, source's)`.
template <typename Combine>
void CombinePixels(const PixelBuffer& target, const PixelBuffer& source, Combine combine) {
  // A mask may differ in size from its picture. Target pixels beyond the overlap stay as they are,
  // and an empty buffer makes the loops do nothing.
  const int32_t width = std::min(target.width, source.width);
  const int32_t height = std::min(target.height, source.height);
  for (int32_t y = 0; y < height; ++y) {
    const auto targetRow = target.Row(y);
    const auto sourceRow = source.Row(y);
    for (int32_t x = 0; x < width; ++x) targetRow[x] = combine(targetRow[x], sourceRow[x]);
  }
}

// Fills `target` with `convert` of each pixel of `source`.
template <typename Convert>
void ConvertPixels(const PixelBuffer& target, const PixelBuffer& source, Convert convert) {
  CombinePixels(target, source, [&](uint32_t, uint32_t pixel) { return convert(pixel); });
}

void CopyPixels(const PixelBuffer& target, const PixelBuffer& source) {
  ConvertPixels(target, source, [](uint32_t pixel) { return pixel; });
}

uint32_t WithTransparency(RGBAColor color, uint8_t transparency) {
  color.alpha = transparency;
  return color.ToPremultipliedARGB32();
}

uint32_t MaskedPixel(uint32_t pixel, uint32_t maskPixel) {
  const uint8_t transparency = RGBAColor(maskPixel).red;
  return transparency == 0 ? pixel : WithTransparency(RGBAColor(pixel), transparency);
}

// Rounded to the nearest, as GDK does both ways, so that a picture made from the pixbuf has the
// same pixels again.
RGBAColor Unpremultiplied(uint32_t pixel) {
  const RGBAColor premultiplied(pixel);
  const uint32_t opacity = premultiplied.alpha;
  if (opacity == 0) return {0, 0, 0, UINT8_MAX};
  // With opacity 128 a stored 64 gives (16320 + 64) / 128 = 128. The cap is for a word whose
  // colour exceeds its opacity: 200 at opacity 100 would give 510.
  const auto channel = [=](uint8_t value) {
    return static_cast<uint8_t>(std::min<uint32_t>((value * 255 + opacity / 2) / opacity, 255));
  };
  return {channel(premultiplied.red), channel(premultiplied.green), channel(premultiplied.blue),
          static_cast<uint8_t>(UINT8_MAX - opacity)};
}

// The four bytes of a pixbuf's pixel, whose last is an opacity.
uint32_t PixbufPixel(RGBAColor color) {
  color.alpha = color.Opacity();
  return color.RawValue();
}

}  // namespace

PixelBuffer PixelBuffer::Of(cairo_surface_t* surface) {
  unsigned char* data = surface ? cairo_image_surface_get_data(surface) : nullptr;
  if (!data) return {};
  return {reinterpret_cast<uint32_t*>(data), cairo_image_surface_get_width(surface),
          cairo_image_surface_get_height(surface),
          cairo_image_surface_get_stride(surface) / sizeof(uint32_t)};
}

// A refused size or a lack of memory leaves the storage null, the buffer empty and the bitmap
// invalid. The initialisers rely on the order of the members, as mSurface and mPixels are both
// taken from mStorage.
DrawableCairo::DrawableCairo(int64_t width, int64_t height, AlphaChannel alpha,
                             Mutability mutability)
    : Drawable(width, height, alpha == AlphaChannel::kPresent),
      mMutability(mutability),
      mStorage(NewImageSurface(width, height)),
      mSurface(cairo_surface_reference(mStorage.get())),
      mPixels(PixelBuffer::Of(mStorage.get())) {
  MarkModified();
  if (HasAlphaChannel()) return;
  std::fill_n(mPixels.pixels, mPixels.pixelsPerRow * mPixels.height, kOpaque | kColorBits);
}

DrawableKind DrawableCairo::Kind() const {
  return mMutability == Mutability::kMutable ? DrawableKind::kBitmap
                                             : DrawableKind::kImmutableBitmap;
}

GraphicsRef DrawableCairo::NewGraphics() {
  if (mMutability == Mutability::kImmutable) return nullptr;
  return std::make_shared<GraphicsCairo>(
      std::static_pointer_cast<DrawableCairo>(shared_from_this()));
}

// The first bitmap takes version 65536 and counts on to 131071; one more step would enter the next
// range, so a fresh range is fetched instead. When another thread steps in between, the exchange
// fails and reloads `version`, and the step is worked out again; a range fetched in vain is
// skipped. Since the constructor calls this, 0 is never the version of a finished bitmap.
void DrawableCairo::NextVersion() {
  // Each bitmap counts in a range of its own, so that the common step needs no shared counter.
  // Another thread that locks the pixels may count at the same time.
  constexpr uint64_t kRange = uint64_t{1} << 16;
  static std::atomic<uint64_t> sNextRange = kRange;
  uint64_t version = mVersion.load();
  uint64_t next = 0;
  do {
    next = version + 1;
    if (version == 0 || next % kRange == 0) next = sNextRange.fetch_add(kRange);
  } while (!mVersion.compare_exchange_weak(version, next));
}

// An error on a cairo surface is permanent, and drawing on it has no effect from then on. The
// replacement works on the same memory, so the picture is kept and mPixels still holds.
cairo_surface_t* DrawableCairo::HealthySurface() {
  if (mSurface && cairo_surface_status(mSurface.get()) != CAIRO_STATUS_SUCCESS) {
    mSurface = NewSurfaceSharing(mStorage.get(), mPixels);
  }
  return mSurface.get();
}

cairo_surface_t* DrawableCairo::SurfaceForWriting() {
  NextVersion();
  return HealthySurface();
}

void DrawableCairo::MarkModified() {
  cairo_surface_t* surface = SurfaceForWriting();
  if (!surface) return;
  // Flushing lets a recorded page take its own copy of the pixels as they were.
  cairo_surface_flush(surface);
  cairo_surface_mark_dirty(surface);
}

bool DrawableCairo::LockPixels() {
  if (!IsValid()) return false;
  MarkModified();
  ++mPixelLocks;
  return true;
}

void DrawableCairo::UnlockPixels() {
  int32_t locks = mPixelLocks.load();
  do {
    if (locks == 0) return;
  } while (!mPixelLocks.compare_exchange_weak(locks, locks - 1));
  // This second step of the version matters. A composite built during the lock is stored under the
  // version of that moment, and pixels written after it would go unseen once the lock is gone if
  // the version stayed the same.
  MarkModified();
}

DrawableLockRecord DrawableCairo::LockBits() {
  DrawableLockRecord record = Drawable::LockBits();
  record.format = kCairoLockFormat;
  const std::lock_guard guard(mLockMutex);
  if (!LockPixels()) return record;
  // Overlapping locks share one context. LockPixels has to come first because it replaces a
  // surface in error, so the context is made on the new one.
  if (!mLockContext) mLockContext.reset(cairo_create(mSurface.get()));
  record.handle = mLockContext.get();
  return record;
}

void DrawableCairo::UnlockBits() {
  // An unlock without a lock must not release the pixels that a Graphics holds for its context.
  const DrawableRef lock = ReleaseLock();
  if (!lock) return;
  const std::lock_guard guard(mLockMutex);
  UnlockPixels();
  if (mPixelLocks == 0) mLockContext.reset();
}

const DrawableCairo* DrawableCairo::CairoMask() const {
  return Mask() ? CheckedBitmapCast(Mask()).get() : nullptr;
}

// The plain surface serves when there is nothing to hide or the pixels carry their own alpha. Null
// means an invalid bitmap or a composite that could not be made, which the next call tries again.
cairo_surface_t* DrawableCairo::SurfaceForDrawing(bool whiteIsTransparent) {
  const DrawableCairo* mask = CairoMask();
  if (!IsValid() || HasAlphaChannel() || (!mask && !whiteIsTransparent)) {
    SetComposite(nullptr);
    return HealthySurface();
  }
  // The versions are read before the pixels, so a change during the build makes the next call
  // build again. A mask version of 0 stands for no mask, which tells a composite with transparent
  // white from a masked one.
  const CompositeKey key{mVersion.load(), mask ? mask->mVersion.load() : 0};
  const bool mayHaveChanged = mPixelLocks > 0 || (mask && mask->mPixelLocks > 0);
  if (!mComposite || mayHaveChanged || key != mCompositeKey) {
    SetComposite(MakeComposite());
    mCompositeKey = key;
  }
  return mComposite.get();
}

CairoSurface DrawableCairo::MakeComposite() const {
  CairoSurface composite = NewImageSurface(mPixels.width, mPixels.height);
  if (!composite) return nullptr;
  const PixelBuffer pixels = PixelBuffer::Of(composite.get());
  if (const DrawableCairo* mask = CairoMask()) {
    // The whole picture is copied first because the mask may not cover it: with a 4 by 4 mask on a
    // 10 by 10 picture, the pixels outside those 16 keep their own words.
    CopyPixels(pixels, mPixels);
    CombinePixels(pixels, mask->mPixels, MaskedPixel);
  } else {
    ConvertPixels(pixels, mPixels, [](uint32_t pixel) { return IsWhite(pixel) ? 0 : pixel; });
  }
  cairo_surface_mark_dirty(composite.get());
  return composite;
}

// Besides storing the composite, this finds the smallest rectangle around its pixels other than 0.
// The ink is given a bare pointer to the surface in mInkedPart, so the two are cleared and set
// together.
void DrawableCairo::SetComposite(CairoSurface composite) {
  mComposite = std::move(composite);
  mCompositeInk.reset();
  mInkedPart.reset();
  const PixelBuffer pixels = PixelBuffer::Of(mComposite.get());
  if (!pixels.pixels) return;
  const auto inked = [](uint32_t pixel) { return pixel != 0; };
  const auto rowIsBlank = [&](int32_t y) { return std::ranges::none_of(pixels.Row(y), inked); };
  int32_t top = 0;
  int32_t bottom = pixels.height;
  while (top < bottom && rowIsBlank(top)) ++top;
  // A wholly blank composite gets an empty ink rather than none. Past this point some row has ink,
  // which is what ends the scan up from the bottom.
  if (top == bottom) {
    mCompositeInk = SurfaceInk{};
    return;
  }
  while (rowIsBlank(bottom - 1)) --bottom;
  int32_t left = pixels.width;
  int32_t right = 0;
  for (int32_t y = top; y < bottom; ++y) {
    const std::span<uint32_t> row = pixels.Row(y);
    // A blank row between inked ones yields the full width on the left and 0 on the right, so it
    // moves neither edge. With the last ink at column 5 of 8, `right` becomes 6, one past it.
    const auto first = std::ranges::find_if(row, inked);
    const auto last = std::ranges::find_if(row.rbegin(), row.rend(), inked);
    left = std::min(left, static_cast<int32_t>(first - row.begin()));
    right = std::max(right, static_cast<int32_t>(row.rend() - last));
  }
  if (left == 0 && top == 0 && right == pixels.width && bottom == pixels.height) return;
  // The part starts inside the composite's memory and keeps its row step: with 8 words per row,
  // top 2 and left 3 begin at word 19.
  const PixelBuffer part{pixels.pixels + top * pixels.pixelsPerRow + left, right - left,
                         bottom - top, pixels.pixelsPerRow};
  mInkedPart = NewSurfaceSharing(mComposite.get(), part);
  if (cairo_surface_status(mInkedPart.get()) != CAIRO_STATUS_SUCCESS) return mInkedPart.reset();
  mCompositeInk = SurfaceInk{PixelsRect::FromEdges(left, top, right, bottom), mInkedPart.get()};
}

void DrawableCairo::DrawInto(Graphics& graphics, const PixelsRect& source,
                             const Rect& destination) {
  if (source.IsEmpty() || destination.IsEmpty() || !mPixels.pixels) return;
  // The copy takes the mask and the transparency setting along. Being immutable it gives out no
  // Graphics, so the second call goes past this test.
  if (graphics.GetDrawable() == this) {
    // Drawn onto itself, the picture would be overwritten while it is read.
    Copy(Mutability::kImmutable)->DrawInto(graphics, source, destination);
    return;
  }
  cairo_surface_t* surface = SurfaceForDrawing(Transparent());
  if (!VELL_CHECK(surface)) return;
  const bool composite = surface == mComposite.get() && mCompositeInk;
  graphics.DrawSurface(surface, source, destination, composite ? &*mCompositeInk : nullptr);
}

std::shared_ptr<DrawableCairo> DrawableCairo::NewBitmapOfSameSize(AlphaChannel alpha,
                                                                  Mutability mutability) const {
  auto bitmap = std::make_shared<DrawableCairo>(
      Saturate<int64_t>(Width().value), Saturate<int64_t>(Height().value), alpha, mutability);
  CopyResolutionTo(*bitmap);
  return bitmap;
}

std::shared_ptr<DrawableCairo> DrawableCairo::Copy(Mutability mutability) const {
  auto copy = NewBitmapOfSameSize(
      HasAlphaChannel() ? AlphaChannel::kPresent : AlphaChannel::kAbsent, mutability);
  copy->SetTransparent(Transparent());
  if (const DrawableCairo* mask = CairoMask()) copy->AdoptMask(mask->Copy(mutability));
  CopyPixels(copy->mPixels, mPixels);
  return copy;
}

DrawableRef DrawableCairo::MaskCopy() {
  return HasAlphaChannel() ? MaskFromAlpha() : Drawable::MaskCopy();
}

DrawableRef DrawableCairo::MaskFromAlpha() const {
  auto mask = NewBitmapOfSameSize(AlphaChannel::kAbsent, Mutability::kMutable);
  ConvertPixels(mask->mPixels, mPixels, [](uint32_t pixel) {
    // A mask is dark where the picture shows: opacity 0xFF becomes 0, and 0x40 becomes the grey
    // 0xBF.
    const auto grey = static_cast<uint8_t>(~pixel >> 24);
    return kOpaque | RGBAColor(grey, grey, grey).ToColor();
  });
  return mask;
}

void DrawableCairo::SetMaskFromDrawable(Drawable& source) {
  if (!HasAlphaChannel()) return Drawable::SetMaskFromDrawable(source);
  if (source.IsBitmap()) return ApplyMask(static_cast<const DrawableCairo&>(source));
  // An image set or a vector picture gives its pixels as it would to a separate mask, which
  // starts white.
  const std::shared_ptr<DrawableCairo> mask =
      NewBitmapOfSameSize(AlphaChannel::kAbsent, Mutability::kMutable);
  // The Graphics is let go at the end of this block, before ApplyMask reads the pixels. Whatever
  // the source leaves white becomes fully transparent.
  if (const GraphicsRef graphics = mask->NewGraphics()) {
    source.DrawAtActualSize(*graphics, mask->GetBounds());
  }
  ApplyMask(*mask);
}

void DrawableCairo::ApplyMask(const DrawableCairo& mask) {
  MarkModified();
  // The mask replaces the old alpha instead of combining with it, so each colour is taken out of
  // its premultiplied form and then multiplied anew.
  CombinePixels(mPixels, mask.mPixels, [](uint32_t pixel, uint32_t maskPixel) {
    return WithTransparency(RGBAColor::FromPremultipliedARGB32(pixel), RGBAColor(maskPixel).red);
  });
}

DrawableRef DrawableCairo::CopyWithoutMask() {
  return HasAlphaChannel() ? CopyColorChannels() : Drawable::CopyWithoutMask();
}

DrawableRef DrawableCairo::CopyColorChannels() const {
  auto copy = NewBitmapOfSameSize(AlphaChannel::kPresent, Mutability::kMutable);
  ConvertPixels(copy->mPixels, mPixels, [](uint32_t pixel) {
    return kOpaque | RGBAColor::FromPremultipliedARGB32(pixel).ToColor();
  });
  return copy;
}

void* DrawableCairo::NativeHandle(int32_t kind) {
  return kind == kPixbufHandle ? ToPixbuf(MaskUse::kApply).Release() : nullptr;
}

GObjectRef<GdkPixbuf> DrawableCairo::ToPixbuf(MaskUse maskUse) const {
  if (mPixels.width == 0 || mPixels.height == 0) return {};
  auto pixbuf = GObjectRef<GdkPixbuf>::Adopt(
      gdk_pixbuf_new(GDK_COLORSPACE_RGB, true, 8, mPixels.width, mPixels.height));
  if (!pixbuf) return {};
  const PixelBuffer target{reinterpret_cast<uint32_t*>(gdk_pixbuf_get_pixels(pixbuf.Get())),
                           mPixels.width, mPixels.height,
                           gdk_pixbuf_get_rowstride(pixbuf.Get()) / sizeof(uint32_t)};

  const DrawableCairo* mask = maskUse == MaskUse::kApply ? CairoMask() : nullptr;
  // As in drawing, a mask overrides transparent white; under MaskUse::kIgnore the mask counts as
  // none.
  const bool hideWhite = Transparent() && !mask;
  ConvertPixels(target, mPixels, [=](uint32_t pixel) {
    RGBAColor color = Unpremultiplied(pixel);
    if (hideWhite && IsWhite(pixel)) color.alpha = UINT8_MAX;
    return PixbufPixel(color);
  });
  if (!mask) return pixbuf;
  // The mask's red is read as its grey, as it is when the picture is drawn.
  CombinePixels(target, mask->mPixels, [](uint32_t pixel, uint32_t maskPixel) {
    // Replacing the top byte is enough because these colours are not premultiplied: a mask red of
    // 0 gives opacity 255, and 255 gives 0.
    return (pixel & kColorBits) | PixbufPixel({0, 0, 0, RGBAColor(maskPixel).red});
  });
  return pixbuf;
}

std::shared_ptr<DrawableCairo> CheckedBitmapCast(const DrawableRef& drawable) {
  const Drawable* object = drawable.get();
  if (!VELL_CHECK_FORMAT(object && object->IsBitmap(), "down != nullptr", "%s",
                         object ? typeid(*object).name() : "(null)")) {
    return nullptr;
  }
  return std::static_pointer_cast<DrawableCairo>(drawable);
}

}  // namespace vell
