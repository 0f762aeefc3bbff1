#include "graphics/surface/drawable.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "base/check.h"
#include "base/saturate.h"
#include "graphics/drawing/graphics.h"
#include "graphics/surface/drawable_cairo.h"

namespace vell {
namespace {

// One reference for every lock that native code holds.
struct LockRegistry {
  std::mutex mutex;
  std::vector<DrawableRef> drawables;
};

LockRegistry& Locks() {
  static auto& sLocks = *new LockRegistry;
  return sLocks;
}

// The reference of one of the drawable's locks, or null when it has none.
DrawableRef TakeLock(const Drawable* drawable) {
  const std::lock_guard guard(Locks().mutex);
  auto& drawables = Locks().drawables;
  const auto found =
      std::find_if(drawables.begin(), drawables.end(),
                   [&](const DrawableRef& entry) { return entry.get() == drawable; });
  if (found == drawables.end()) return nullptr;
  DrawableRef reference = std::move(*found);
  drawables.erase(found);
  return reference;
}

// Draws `source`, unscaled, over the top-left of the bitmap `target`.
void DrawOnto(Drawable& target, Drawable& source) {
  if (const GraphicsRef graphics = target.NewGraphics()) {
    source.DrawAtActualSize(*graphics, target.GetBounds());
  }
}

DrawableRef NewBitmapLike(const Drawable& model) {
  return Drawable::Create(Saturate<int64_t>(model.Width().value),
                          Saturate<int64_t>(model.Height().value));
}

}  // namespace

DrawableRef Drawable::Create(int64_t width, int64_t height, Mutability mutability) {
  return std::make_shared<DrawableCairo>(width, height, AlphaChannel::kAbsent, mutability);
}

DrawableRef Drawable::CreateTransparent(int64_t width, int64_t height) {
  return std::make_shared<DrawableCairo>(width, height, AlphaChannel::kPresent,
                                         Mutability::kMutable);
}

Drawable::Drawable(int64_t width, int64_t height, bool hasAlphaChannel)
    : Pane(Rect::FromEdges(0, 0, static_cast<double>(width), static_cast<double>(height))),
      mHasAlphaChannel(hasAlphaChannel) {}

PixelsRect Drawable::PixelBounds() const {
  return PixelsRect::FromEdges(0, 0, Width().value, Height().value);
}

void Drawable::CopyResolutionTo(Drawable& other) const {
  other.mHorizontalResolution = mHorizontalResolution;
  other.mVerticalResolution = mVerticalResolution;
}

void Drawable::EnsureMask() {
  if (!mMask) mMask = NewBitmapLike(*this);
}

void Drawable::SetMask(const DrawableRef& source) {
  if (!source) {
    mMask.reset();
    return;
  }
  // The old mask goes last: it may be the source.
  DrawableRef mask = NewBitmapLike(*this);
  mask->NewGraphics()->FillRect(mask->GetBounds());
  DrawOnto(*mask, *source);
  mMask = std::move(mask);
}

DrawableRef Drawable::MaskCopy() {
  if (!mMask) return nullptr;
  DrawableRef copy = NewBitmapLike(*this);
  CopyResolutionTo(*copy);
  DrawOnto(*copy, *mMask);
  return copy;
}

void Drawable::SetMaskFromDrawable(Drawable& source) {
  EnsureMask();
  DrawOnto(*mMask, source);
}

DrawableRef Drawable::CopyWithoutMask() {
  DrawableRef copy =
      CreateTransparent(Saturate<int64_t>(Width().value), Saturate<int64_t>(Height().value));
  CopyResolutionTo(*copy);
  // Neither the mask nor white made transparent may hide a colour.
  DrawableRef mask = std::exchange(mMask, nullptr);
  const bool transparent = std::exchange(mTransparent, false);
  DrawOnto(*copy, *this);
  mTransparent = transparent;
  mMask = std::move(mask);
  return copy;
}

DrawableLockRecord Drawable::LockBits() {
  const std::lock_guard guard(Locks().mutex);
  Locks().drawables.push_back(shared_from_this());
  return {.width = Saturate<int32_t>(Width().value), .height = Saturate<int32_t>(Height().value)};
}

DrawableRef Drawable::ReleaseLock() {
  DrawableRef reference = TakeLock(this);
  VELL_CHECK_FORMAT(reference != nullptr, "it != sLockedObjects.end()", "%s",
                    "Drawable over-released");
  return reference;
}

// This may be the last reference, so it is dropped outside the mutex.
void Drawable::UnlockBits() { ReleaseLock(); }

void Drawable::PassLocksTo(Drawable& successor) {
  // These may be the last references, so they are dropped outside the mutex.
  std::vector<DrawableRef> passed;
  {
    const std::lock_guard guard(Locks().mutex);
    for (DrawableRef& entry : Locks().drawables) {
      if (entry.get() == this) passed.push_back(std::exchange(entry, successor.shared_from_this()));
    }
  }
}

bool Drawable::LockBitsInFormat(DrawableLockRecord& record, int64_t format) {
  // A bitmap whose pixels could not be made has no context to hand out.
  if (!IsBitmap() || !IsValid() || format != kCairoLockFormat) return false;
  record = LockBits();
  return true;
}

void Drawable::DrawScaled(Graphics& graphics, const Rect& destination) {
  DrawInto(graphics, PixelBounds(), destination);
}

void Drawable::DrawAtActualSize(Graphics& graphics, const Rect& destination) {
  DrawInto(graphics,
           PixelsRect::FromEdges(0, 0, destination.Width().value, destination.Height().value),
           destination);
}

}  // namespace vell
