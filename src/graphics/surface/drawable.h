#pragma once

#include <cstdint>
#include <memory>

#include "graphics/surface/pane.h"

namespace vell {

class Drawable;
using DrawableRef = std::shared_ptr<Drawable>;

inline constexpr int64_t kDefaultResolution = 72;

// No bitmap is wider or higher than this.
inline constexpr int64_t kMaxBitmapExtent = 32767;

// The kind of native handle that is a new GdkPixbuf, owned by the caller.
inline constexpr int32_t kPixbufHandle = 3;

// The lock format whose handle is a cairo_t.
inline constexpr int64_t kCairoLockFormat = 12;

enum class DrawableKind { kBitmap, kImmutableBitmap, kImageSet, kVector };

// An immutable bitmap has no Graphics, and its pixels are handed out for reading only.
enum class Mutability { kMutable, kImmutable };

struct DrawableLockRecord {
  int64_t format = 0;
  void* handle = nullptr;
  int32_t width = 0;
  int32_t height = 0;
};

// The surface behind a picture, a mask or an offscreen buffer, always held through a DrawableRef.
// Its Width and Height are in pixels. The kinds are DrawableCairo (the only one with pixels, and
// with the operations on them), DrawableImage and DrawableGroup2D.
class Drawable : public Pane, public std::enable_shared_from_this<Drawable> {
 public:
  // A white bitmap without an alpha channel. Ask IsValid: the size may be refused.
  static DrawableRef Create(int64_t width, int64_t height,
                            Mutability mutability = Mutability::kMutable);

  // A fully transparent bitmap with an alpha channel. Ask IsValid.
  static DrawableRef CreateTransparent(int64_t width, int64_t height);

  virtual DrawableKind Kind() const = 0;
  bool IsBitmap() const {
    return Kind() == DrawableKind::kBitmap || Kind() == DrawableKind::kImmutableBitmap;
  }
  virtual bool IsValid() const { return true; }
  bool IsDrawablePane() const override { return true; }

  // Null unless this is a mutable bitmap.
  GraphicsRef NewGraphics() override { return nullptr; }

  // The whole drawable, from (0, 0).
  PixelsRect PixelBounds() const;

  int32_t Depth() const { return IsBitmap() ? 32 : 0; }
  bool HasAlphaChannel() const { return mHasAlphaChannel; }

  // In dots per inch.
  int64_t HorizontalResolution() const { return mHorizontalResolution; }
  int64_t VerticalResolution() const { return mVerticalResolution; }
  void SetHorizontalResolution(int64_t resolution) { mHorizontalResolution = resolution; }
  void SetVerticalResolution(int64_t resolution) { mVerticalResolution = resolution; }

  // Whether white is drawn as transparent.
  bool Transparent() const { return mTransparent; }
  void SetTransparent(bool transparent) { mTransparent = transparent; }

  // The separate mask of a drawable without an alpha channel: black is opaque, white transparent.
  const DrawableRef& Mask() const { return mMask; }

  // Makes a mask if there is none. It starts white, and so hides everything.
  void EnsureMask();

  // Replaces the mask by a copy of `source` over black, or removes it for null.
  void SetMask(const DrawableRef& source);

  // Takes `mask`, a bitmap, as it is.
  void AdoptMask(DrawableRef mask) { mMask = std::move(mask); }

  // A copy of the mask, or the alpha channel as a mask. Null when there is neither.
  virtual DrawableRef MaskCopy();

  // Draws `source` into the mask, or writes it into the alpha channel.
  virtual void SetMaskFromDrawable(Drawable& source);

  // The colours alone, in a new bitmap with an alpha channel.
  virtual DrawableRef CopyWithoutMask();

  // Of an image set; any other drawable has no images.
  virtual DrawableRef BestImage(Pixels /*width*/, Pixels /*height*/, double /*scale*/) const {
    return nullptr;
  }
  virtual int64_t ImageCount() const { return 0; }
  virtual DrawableRef ImageAt(int64_t /*index*/) const { return nullptr; }

  // Null for a kind other than kPixbufHandle.
  virtual void* NativeHandle(int32_t kind) = 0;
  virtual void* NativeHandleAtSize(int32_t kind, Pixels /*width*/, Pixels /*height*/,
                                   double /*scale*/) {
    return NativeHandle(kind);
  }

  // Hands the drawable to native code and keeps it alive until the matching UnlockBits. Any thread
  // may call these.
  virtual DrawableLockRecord LockBits();
  virtual void UnlockBits();

  // Hands the locks of LockBits on this drawable to `successor`, which takes its place, so that the
  // matching UnlockBits calls end them there. Not for a bitmap, whose pixels are locked as well.
  void PassLocksTo(Drawable& successor);

  // Locks a bitmap that has pixels for kCairoLockFormat, and nothing otherwise.
  bool LockBitsInFormat(DrawableLockRecord& record, int64_t format);

  // Unlike the operations of a Graphics, these do not shift the destination by its origin.
  virtual void DrawInto(Graphics& graphics, const PixelsRect& source, const Rect& destination) = 0;
  void DrawScaled(Graphics& graphics, const Rect& destination);

  // Draws as much of the top-left part as fits, unscaled.
  void DrawAtActualSize(Graphics& graphics, const Rect& destination);

 protected:
  Drawable(int64_t width, int64_t height, bool hasAlphaChannel);

  void CopyResolutionTo(Drawable& other) const;

  // Takes one of the locks of LockBits off the registry and gives its reference, which keeps the
  // drawable alive while the caller holds it. Null, after a report, when there was none.
  DrawableRef ReleaseLock();

 private:
  int64_t mHorizontalResolution = kDefaultResolution;
  int64_t mVerticalResolution = kDefaultResolution;
  bool mHasAlphaChannel;
  bool mTransparent = false;
  DrawableRef mMask;
};

}  // namespace vell
